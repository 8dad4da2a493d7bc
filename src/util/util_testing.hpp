#pragma once
// For tests: the utility library's hooks and build settings back at their defaults, as in a fresh
// process.
namespace zt::util {

void ResetUtilState();

}  // namespace zt::util
