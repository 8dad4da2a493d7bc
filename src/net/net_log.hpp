#pragma once
// The networking layer's failure lines, in the framework logger's composite format.
#include <string_view>

namespace zt::net::detail {

// "<what> Err: {0}, StackTrace: {1}" with the error's message; C++ errors carry no stack trace.
void LogFailure(std::string_view what, std::string_view message);

}  // namespace zt::net::detail
