#include "resources/bundle_cache.hpp"

#include <iterator>
#include <utility>
#include <vector>

namespace zt::resources {

const BundleRecord* BundleCache::Find(std::string_view name) const {
  auto found = records_.find(name);
  return found == records_.end() ? nullptr : &found->second;
}

BundleRecord& BundleCache::Make(std::string_view name) {
  auto found = records_.find(name);
  if (found == records_.end()) found = records_.emplace(std::string(name), BundleRecord{}).first;
  return found->second;
}

void BundleCache::PruneIfEmpty(std::string_view name) {
  auto found = records_.find(name);
  if (found != records_.end() && found->second.Empty()) records_.erase(found);
}

void BundleCache::PutBundle(std::string_view name, std::shared_ptr<platform::AssetBundle> bundle) {
  if (!bundle) {
    DropBundle(name);
    return;
  }
  BundleRecord& record = Make(name);
  if (!record.bundle) ++loadedCount_;
  record.bundle = std::move(bundle);
}

std::shared_ptr<platform::AssetBundle> BundleCache::DropBundle(std::string_view name) {
  auto found = records_.find(name);
  if (found == records_.end() || !found->second.bundle) return nullptr;
  auto bundle = std::move(found->second.bundle);
  found->second.bundle.reset();
  --loadedCount_;
  if (found->second.Empty()) records_.erase(found);
  return bundle;
}

RefInfo& BundleCache::Ref(std::string_view name) {
  auto found = records_.find(name);
  if (found == records_.end()) found = records_.emplace(std::string(name), BundleRecord{}).first;
  auto& ref = found->second.ref;
  if (!ref) {
    ref = std::make_shared<RefInfo>();
    ref->RelPath = found->first;
    ++refCount_;
  }
  return *ref;
}

std::shared_ptr<RefInfo> BundleCache::DropRef(std::string_view name) {
  auto found = records_.find(name);
  if (found == records_.end() || !found->second.ref) return nullptr;
  auto ref = std::move(found->second.ref);
  found->second.ref.reset();
  --refCount_;
  if (found->second.Empty()) records_.erase(found);
  return ref;
}

std::vector<std::string>& BundleCache::Holds(std::string_view name) {
  return Make(name).holds;
}

std::vector<std::string> BundleCache::TakeHolds(std::string_view name) {
  auto found = records_.find(name);
  if (found == records_.end()) return {};
  std::vector<std::string> held = std::move(found->second.holds);
  found->second.holds.clear();
  if (found->second.Empty()) records_.erase(found);
  return held;
}

void BundleCache::ForgetHoldsOn(std::string_view dependency) {
  for (auto it = records_.begin(); it != records_.end();) {
    std::erase(it->second.holds, dependency);
    it = it->second.Empty() ? records_.erase(it) : std::next(it);
  }
}

void BundleCache::Clear() {
  records_.clear();
  loadedCount_ = 0;
  refCount_ = 0;
}

}  // namespace zt::resources
