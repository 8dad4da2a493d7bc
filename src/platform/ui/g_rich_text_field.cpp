/*
 * Decodes the text and looks each code point up in the current table, so a repeated emoji is
 * listed once per occurrence.
 */
#include "platform/ui/g_rich_text_field.hpp"

#include "platform/ui/utf8_text.hpp"

namespace zt::platform {

std::vector<GRichTextField::DrawnEmoji> GRichTextField::DrawnEmojis() const {
  std::vector<DrawnEmoji> drawn;
  for (std::uint32_t c : DecodeUtf8(text()))
    if (auto it = emojies_->find(c); it != emojies_->end()) drawn.push_back({c, it->second});
  return drawn;
}

}  // namespace zt::platform
