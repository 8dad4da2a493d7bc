/*
 * Asks the C++ ABI to demangle the name, frees the malloc'd buffer it returns, and falls back to
 * the input on failure.
 */
#include "platform/core/demangle.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zt::platform {

std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

}  // namespace zt::platform
