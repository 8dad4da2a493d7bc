#pragma once
// The error for a scene object, component or asset that is not there: none was given, it has
// been destroyed, or the object lacks the component an operation needs.
#include <stdexcept>
#include <string>

namespace zt::platform {

class MissingObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `object`, or a MissingObjectError naming `what` ("ObjectUtil.SetActive: obj").
template <class T>
T& RequireObject(T* object, const std::string& what) {
  if (!object) throw MissingObjectError(what + " is missing or has been destroyed");
  return *object;
}

}  // namespace zt::platform
