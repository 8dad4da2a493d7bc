#include "debuglib/reference_pool.hpp"

#include <atomic>
#include <map>
#include <mutex>

#include "debuglib/reference_collection.hpp"
#include "debuglib/utility_text.hpp"
#include "debuglib/zt_exception.hpp"

namespace zt::debuglib {
namespace {

struct PoolState {
  std::mutex lock;
  // Shared, so a pool in use outlives a ClearAll that runs meanwhile.
  std::map<std::type_index, std::shared_ptr<ReferenceCollection>> collections;
  std::atomic<bool> strict{false};
};

PoolState& State() {
  static PoolState state;
  return state;
}

// The strict check of the forms that take a type; with it off the caller vouches for the type.
void CheckType(const Type* type) {
  if (!State().strict.load()) return;
  if (type == nullptr) throw ZTException("Reference type is invalid.");
  if (!type->IsClass() || type->IsAbstract())
    throw ZTException("Reference type is not a non-abstract class type.");
  if (!type->IsReference())
    throw ZTException(Utility::Text::Format("Reference type '{0}' is invalid.", type->FullName()));
}

std::shared_ptr<ReferenceCollection> CollectionOf(const Type* type) {
  if (type == nullptr) throw ZTException("ReferenceType is invalid.");
  PoolState& state = State();
  std::lock_guard lock(state.lock);
  std::shared_ptr<ReferenceCollection>& slot = state.collections[type->Index()];
  if (!slot) slot = std::make_shared<ReferenceCollection>(*type);
  return slot;
}

}  // namespace

bool ReferencePool::EnableStrictCheck() {
  return State().strict.load();
}
void ReferencePool::EnableStrictCheck(bool value) {
  State().strict.store(value);
}

int ReferencePool::Count() {
  PoolState& state = State();
  std::lock_guard lock(state.lock);
  return static_cast<int>(state.collections.size());
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
  PoolState& state = State();
  std::lock_guard lock(state.lock);
  std::vector<ReferencePoolInfo> infos;
  infos.reserve(state.collections.size());
  for (auto& [index, collection] : state.collections) infos.push_back(collection->Info());
  return infos;
}

void ReferencePool::ClearAll() {
  PoolState& state = State();
  std::lock_guard lock(state.lock);
  for (auto& [index, collection] : state.collections) collection->RemoveAll();
  state.collections.clear();
}

std::shared_ptr<IReference> ReferencePool::Acquire(const Type* referenceType) {
  CheckType(referenceType);
  return CollectionOf(referenceType)->Acquire();
}

void ReferencePool::Release(const std::shared_ptr<IReference>& reference) {
  if (!reference) throw ZTException("Reference is invalid.");
  const IReference& object = *reference;
  const Type* type = Type::Find(typeid(object));
  // Pooled objects come from Acquire or Add, which describe their type; any other cannot be made again.
  if (type == nullptr)
    throw ZTException(Utility::Text::Format("Reference type '{0}' is invalid.", typeid(object).name()));
  CollectionOf(type)->Release(reference, EnableStrictCheck());
}

void ReferencePool::Add(const Type* referenceType, int count) {
  CheckType(referenceType);
  CollectionOf(referenceType)->Add(count);
}

void ReferencePool::Remove(const Type* referenceType, int count) {
  CheckType(referenceType);
  CollectionOf(referenceType)->Remove(count);
}

void ReferencePool::RemoveAll(const Type* referenceType) {
  CheckType(referenceType);
  CollectionOf(referenceType)->RemoveAll();
}

std::shared_ptr<IReference> ReferencePool::AcquireOf(const Type& type) {
  return CollectionOf(&type)->Acquire();
}
void ReferencePool::AddOf(const Type& type, int count) {
  CollectionOf(&type)->Add(count);
}
void ReferencePool::RemoveOf(const Type& type, int count) {
  CollectionOf(&type)->Remove(count);
}
void ReferencePool::RemoveAllOf(const Type& type) {
  CollectionOf(&type)->RemoveAll();
}

}  // namespace zt::debuglib
