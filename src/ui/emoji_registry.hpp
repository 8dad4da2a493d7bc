#pragma once
// EmojiMgr: the table from an emoji's code point to the UI package image that rich text shows in
// its place, shared by every rich text field; the restart empties it. For now only the table and
// its clearing exist: the registration from packages and the text conversions come with the
// emoji registry itself.
#include <cstdint>
#include <map>
#include <string>

namespace zt::ui {

class EmojiMgr {
 public:
  // Code point -> the image's package item URL.
  using EmojiTable = std::map<std::uint32_t, std::string>;

  static EmojiMgr& getInstance();

  // The table itself: emptied, never replaced, so every rich text field keeps seeing it.
  EmojiTable& GetEmoji() { return _emoji; }
  // Empties the table (recorded in the trace).
  void ClearAll();

 private:
  EmojiMgr() = default;
  EmojiTable _emoji;
};

}  // namespace zt::ui
