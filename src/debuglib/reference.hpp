#pragma once
// An object the reference pool can hand out again.
namespace zt::debuglib {

class IReference {
 public:
  virtual ~IReference() = default;
  // Returns the object to its empty state before it goes back to the pool.
  virtual void Clear() = 0;
};

}  // namespace zt::debuglib
