#pragma once
// EmojiMgr: the table from an emoji's code point to the UI package image that rich text shows in
// its place (the toolkit's shared table, so every rich text field sees what is added and the
// restart's clearing), and the conversions between an emoji's hexadecimal resource name, its
// UTF-8 text and its code point. Resource names are hexadecimal digits of either case, without
// prefix or sign, naming a code point up to U+10FFFF that is no surrogate.
#include <cstdint>
#include <string>

#include "platform/ui/emoji_table.hpp"
#include "platform/ui/g_text_input.hpp"

namespace zt::ui {

class EmojiMgr {
 public:
  static EmojiMgr& getInstance();

  // The table itself: emptied, never replaced.
  platform::EmojiTable& GetEmoji() { return _emoji; }
  // Registers the image named by `key` in lower-case hexadecimal ("1f600") of package `pkgName`
  // with its URL and natural size; nothing when the package has no such image. `resName` is not
  // used. A key already registered raises std::invalid_argument and keeps the first.
  void AddEmoji(std::uint32_t key, const std::string& pkgName, const std::string& resName);
  // The UTF-8 text of the code point `resName` names; std::invalid_argument for a bad name.
  static std::string GetEmojiByResName(const std::string& resName);
  // The first code point of the UTF-8 text in lower-case hexadecimal; std::invalid_argument for
  // an empty or malformed text.
  static std::string EmojiTo16String(const std::string& emoji);
  // Replaces the input's selection (at the caret when nothing is selected) by the emoji; a bad
  // name raises and changes nothing.
  static void TextInputAddEmoji(platform::GTextInput& input, const std::string& resName);
  // Empties the table (recorded in the trace).
  void ClearAll();

 private:
  EmojiMgr() = default;
  platform::EmojiTable& _emoji = platform::SharedEmojiTable();
};

}  // namespace zt::ui
