#pragma once
// Runs a helper call; a failure that is not already a ZTException becomes one whose message is
// `failure` formatted with the failure's text, keeping the failure as its cause.
#include <exception>
#include <string>

#include "debuglib/utility_text.hpp"
#include "debuglib/zt_exception.hpp"

namespace zt::debuglib::Utility {

template <typename Call>
auto WrapFailure(const char* failure, Call call) {
  try {
    return call();
  } catch (const ZTException&) {
    throw;
  } catch (const std::exception& e) {
    throw ZTException(Text::Format(failure, std::string(e.what())), std::current_exception());
  }
}

}  // namespace zt::debuglib::Utility
