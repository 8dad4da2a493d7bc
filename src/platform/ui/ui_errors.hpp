#pragma once
// Errors of the UI toolkit: a package description that cannot be read or used, and an object that
// is not of the class its user asked for.
#include <stdexcept>

namespace zt::platform {

// A package that is missing, malformed, or lacks the item asked for. The message names the package
// (and the item or the line of its description).
class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object was read as a class it does not have, e.g. a generated view binding a child that the
// package made as another type. The message names both classes.
class InvalidCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zt::platform
