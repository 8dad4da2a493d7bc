#pragma once
// The readable C++ name of a mangled symbol or type name; the name itself when it cannot be read.
#include <string>

namespace zt::platform {

std::string Demangle(const char* mangled);

}  // namespace zt::platform
