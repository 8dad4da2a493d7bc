#include "debuglib/reference_collection.hpp"

#include <algorithm>

#include "debuglib/utility_text.hpp"
#include "debuglib/zt_exception.hpp"

namespace zt::debuglib {

std::shared_ptr<IReference> ReferenceCollection::Create() const {
  // Only reachable with the strict check off and a type that cannot be made.
  std::shared_ptr<IReference> made = m_ReferenceType.CreateReference();
  if (!made)
    throw ZTException(Utility::Text::Format("Reference type '{0}' is invalid.", m_ReferenceType.FullName()));
  return made;
}

std::shared_ptr<IReference> ReferenceCollection::Acquire() {
  std::lock_guard lock(m_Lock);
  std::shared_ptr<IReference> reference;
  if (!m_References.empty()) {
    reference = std::move(m_References.front());
    m_References.pop_front();
  } else {
    reference = Create();
    ++m_AddReferenceCount;
  }
  ++m_UsingReferenceCount;
  ++m_AcquireReferenceCount;
  return reference;
}

void ReferenceCollection::Release(std::shared_ptr<IReference> reference, bool strict) {
  reference->Clear();
  std::lock_guard lock(m_Lock);
  if (strict && std::find(m_References.begin(), m_References.end(), reference) != m_References.end())
    throw ZTException("The reference has been released.");
  m_References.push_back(std::move(reference));
  ++m_ReleaseReferenceCount;
  --m_UsingReferenceCount;
}

void ReferenceCollection::Add(int count) {
  std::lock_guard lock(m_Lock);
  for (int i = 0; i < count; ++i) m_References.push_back(Create());
  m_AddReferenceCount += std::max(count, 0);
}

void ReferenceCollection::Remove(int count) {
  std::lock_guard lock(m_Lock);
  count = std::clamp(count, 0, static_cast<int>(m_References.size()));
  m_RemoveReferenceCount += count;
  m_References.erase(m_References.begin(), m_References.begin() + count);
}

void ReferenceCollection::RemoveAll() {
  std::lock_guard lock(m_Lock);
  m_RemoveReferenceCount += static_cast<int>(m_References.size());
  m_References.clear();
}

ReferencePoolInfo ReferenceCollection::Info() {
  std::lock_guard lock(m_Lock);
  return ReferencePoolInfo(&m_ReferenceType, static_cast<int>(m_References.size()), m_UsingReferenceCount,
                           m_AcquireReferenceCount, m_ReleaseReferenceCount, m_AddReferenceCount,
                           m_RemoveReferenceCount);
}

}  // namespace zt::debuglib
