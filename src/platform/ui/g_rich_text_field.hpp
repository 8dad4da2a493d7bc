#pragma once
// A rich text field: a text whose emoji code points are shown as the images of the shared emoji
// table (emoji_table.hpp), which its display object takes at construction. Headless it lists the
// images it would draw.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/emoji_table.hpp"
#include "platform/ui/g_text_field.hpp"

namespace zt::platform {

class GRichTextField : public GTextField {
 public:
  static constexpr const char* kTypeName = "GRichTextField";
  std::string TypeName() const override { return kTypeName; }

  // The table it draws from; the shared one unless replaced.
  EmojiTable& emojies() const { return *emojies_; }
  void SetEmojies(EmojiTable& table) { emojies_ = &table; }

  struct DrawnEmoji {
    std::uint32_t codePoint;
    Emoji emoji;
    bool operator==(const DrawnEmoji&) const = default;
  };
  // Each code point of the text found in the table, in order. std::invalid_argument for a text
  // that is no UTF-8.
  std::vector<DrawnEmoji> DrawnEmojis() const;

 private:
  EmojiTable* emojies_ = &SharedEmojiTable();
};

}  // namespace zt::platform
