#pragma once
// Errors the resource layer raises to its callers (and, through the bindings, to scripts).
#include <stdexcept>

namespace zt::resources {

struct ResourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A relative path that would leave the root it is joined to (write side; reads answer "not found").
struct PathOutsideRootError : ResourceError {
  using ResourceError::ResourceError;
};

}  // namespace zt::resources
