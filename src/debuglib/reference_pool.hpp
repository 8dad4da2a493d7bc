#pragma once
// Per-type pool of reusable objects, handed out first in, first out of release. Objects are shared
// pointers: one released twice with the strict check off is queued twice, but never freed twice.
// The type map has one lock and each type's pool its own; the order is map, then pool.
#include <memory>
#include <vector>

#include "debuglib/reference.hpp"
#include "debuglib/reference_pool_info.hpp"
#include "debuglib/type.hpp"

namespace zt::debuglib {

class ReferencePool {
 public:
  // Off at start. While on, the forms that take a Type check it, and a second release of an idle
  // object fails.
  static bool EnableStrictCheck();
  static void EnableStrictCheck(bool value);
  // The number of types that have a pool.
  static int Count();

  static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();
  // Drops every idle object and forgets every type's pool.
  static void ClearAll();

  template <std::derived_from<IReference> T>
  static std::shared_ptr<T> Acquire() {
    return std::static_pointer_cast<T>(AcquireOf(Type::Of<T>()));
  }
  static std::shared_ptr<IReference> Acquire(const Type* referenceType);

  // Clears the object and queues it in the pool of its own type.
  static void Release(const std::shared_ptr<IReference>& reference);

  template <std::derived_from<IReference> T>
  static void Add(int count) {
    AddOf(Type::Of<T>(), count);
  }
  static void Add(const Type* referenceType, int count);

  template <std::derived_from<IReference> T>
  static void Remove(int count) {
    RemoveOf(Type::Of<T>(), count);
  }
  static void Remove(const Type* referenceType, int count);

  template <std::derived_from<IReference> T>
  static void RemoveAll() {
    RemoveAllOf(Type::Of<T>());
  }
  static void RemoveAll(const Type* referenceType);

 private:
  static std::shared_ptr<IReference> AcquireOf(const Type& type);
  static void AddOf(const Type& type, int count);
  static void RemoveOf(const Type& type, int count);
  static void RemoveAllOf(const Type& type);
};

}  // namespace zt::debuglib
