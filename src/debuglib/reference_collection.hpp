#pragma once
// One type's idle objects and its counters, under its own lock.
#include <deque>
#include <memory>
#include <mutex>

#include "debuglib/reference.hpp"
#include "debuglib/reference_pool_info.hpp"
#include "debuglib/type.hpp"

namespace zt::debuglib {

class ReferenceCollection {
 public:
  explicit ReferenceCollection(const Type& referenceType) : m_ReferenceType(referenceType) {}

  std::shared_ptr<IReference> Acquire();
  // `strict`: an object already idle fails instead of being queued again.
  void Release(std::shared_ptr<IReference> reference, bool strict);
  void Add(int count);
  void Remove(int count);
  void RemoveAll();
  ReferencePoolInfo Info();

 private:
  std::shared_ptr<IReference> Create() const;

  std::mutex m_Lock;
  std::deque<std::shared_ptr<IReference>> m_References;
  const Type& m_ReferenceType;
  int m_UsingReferenceCount = 0;
  int m_AcquireReferenceCount = 0;
  int m_ReleaseReferenceCount = 0;
  int m_AddReferenceCount = 0;
  int m_RemoveReferenceCount = 0;
};

}  // namespace zt::debuglib
