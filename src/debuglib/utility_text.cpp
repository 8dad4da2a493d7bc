#include "debuglib/utility_text.hpp"

#include "debuglib/zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace {

// Set once at start-up; read once per call without a lock.
std::atomic<ITextHelper*> s_TextHelper{nullptr};

}  // namespace

void Text::SetTextHelper(ITextHelper* textHelper) {
  s_TextHelper.store(textHelper, std::memory_order_release);
}

void Text::ThrowInvalidFormat() {
  throw ZTException("Format is invalid.");
}

std::string Text::FormatList(const char* format, std::span<const platform::FormatArg> args) {
  if (ITextHelper* helper = s_TextHelper.load(std::memory_order_acquire)) return helper->Format(format, args);
  return platform::FormatComposite(format, args);
}

}  // namespace zt::debuglib::Utility
