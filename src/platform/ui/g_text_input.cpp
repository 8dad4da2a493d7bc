/*
 * Edits text by code point: the UTF-8 text is decoded on each call, and positions are clamped to
 * the decoded length.
 */
#include "platform/ui/g_text_input.hpp"

#include <algorithm>

#include "platform/ui/utf8_text.hpp"

namespace zt::platform {

int GTextInput::Length() const {
  return static_cast<int>(DecodeUtf8(text()).size());
}

void GTextInput::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, Length());
  selectionStart_ = caret_;
  selectionLength_ = 0;
}

void GTextInput::SetSelection(int start, int length) {
  const int size = Length();
  selectionStart_ = std::clamp(start, 0, size);
  // In a text of 5 code points, start 3 and length 10 give a selection of 2 and the caret at 5.
  selectionLength_ = std::clamp(length, 0, size - selectionStart_);
  caret_ = selectionStart_ + selectionLength_;
}

void GTextInput::ReplaceSelection(const std::string& value) {
  std::vector<std::uint32_t> codes = DecodeUtf8(text());
  const std::vector<std::uint32_t> inserted = DecodeUtf8(value);
  const int size = static_cast<int>(codes.size());
  // The stored positions are clamped again, because SetText leaves them alone and the text may
  // have become shorter.
  const int start = selectionLength_ > 0 ? std::min(selectionStart_, size) : std::min(caret_, size);
  const int length = selectionLength_ > 0 ? std::min(selectionLength_, size - start) : 0;
  codes.erase(codes.begin() + start, codes.begin() + start + length);
  codes.insert(codes.begin() + start, inserted.begin(), inserted.end());
  SetText(EncodeUtf8(codes));
  // Has to follow SetText, as the caret is clamped to the new text's length.
  SetCaretPosition(start + static_cast<int>(inserted.size()));
}

}  // namespace zt::platform
