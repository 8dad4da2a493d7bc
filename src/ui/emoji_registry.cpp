/*
 * Converts between code points, hexadecimal names and UTF-8 text, and fills the shared emoji table
 * from UI packages. Names pass through one strict parser before they are encoded, so a bad name
 * throws before an input field is touched. Registration goes the other way, from number to name,
 * to find the image.
 */
#include "ui/emoji_registry.hpp"

#include <cstdio>
#include <stdexcept>

#include "platform/core/call_trace.hpp"
#include "platform/ui/ui_package.hpp"
#include "platform/ui/utf8_text.hpp"

namespace zt::ui {
namespace {

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

std::uint32_t CodePointOf(const std::string& resName) {
  const auto bad = [&](const char* why) {
    return std::invalid_argument("EmojiMgr: \"" + resName + "\" " + why);
  };
  if (resName.empty()) throw bad("is no hexadecimal number");
  // Eight digits fill 32 bits exactly, so this test keeps the value built below from wrapping
  // round to a small, valid-looking one.
  if (resName.size() > 8) throw bad("is beyond U+10FFFF");
  std::uint32_t value = 0;
  for (char c : resName) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) throw bad("is no hexadecimal number");
    // "1F600" grows through 0x1, 0x1F, 0x1F6 and 0x1F60 to 0x1F600, decimal 128512.
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  if (value > 0x10FFFF) throw bad("is beyond U+10FFFF");
  if (value >= 0xD800 && value <= 0xDFFF) throw bad("is a surrogate, no character");
  return value;
}

// Bytes of the UTF-8 sequence a lead byte starts (0 for none).
std::size_t SequenceLength(unsigned char lead) {
  // The masks test the high bits: 0xF0 gives 4, while a continuation byte such as 0x9F matches
  // none and gives 0.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

EmojiMgr& EmojiMgr::getInstance() {
  static EmojiMgr instance;
  return instance;
}

void EmojiMgr::AddEmoji(std::uint32_t key, const std::string& pkgName, const std::string& /*resName*/) {
  const auto image = platform::UIPackage::GetImage(pkgName, Hex(key));
  // The image is looked up before the duplicate test, so a registered key whose image this package
  // lacks returns quietly instead of throwing.
  if (!image) return;
  if (_emoji.contains(key))
    throw std::invalid_argument("EmojiMgr.AddEmoji: " + std::to_string(key) + " is already registered");
  _emoji.emplace(key, platform::Emoji{image->url, image->width, image->height});
}

std::string EmojiMgr::GetEmojiByResName(const std::string& resName) {
  return platform::EncodeUtf8(CodePointOf(resName));
}

std::string EmojiMgr::EmojiTo16String(const std::string& emoji) {
  const std::size_t length = emoji.empty() ? 0 : SequenceLength(static_cast<unsigned char>(emoji[0]));
  // A cut-off sequence is refused before decoding: lead byte 0xF0 asks for four bytes, so a
  // three-byte text throws.
  if (length == 0 || length > emoji.size())
    throw std::invalid_argument("EmojiMgr.EmojiTo16String: the text does not start with a UTF-8 character");
  return Hex(platform::DecodeUtf8(std::string_view(emoji).substr(0, length)).front());
}

void EmojiMgr::TextInputAddEmoji(platform::GTextInput& input, const std::string& resName) {
  input.ReplaceSelection(GetEmojiByResName(resName));
}

void EmojiMgr::ClearAll() {
  platform::Trace().Record("ui", "EmojiMgr.ClearAll");
  _emoji.clear();
}

}  // namespace zt::ui
