/*
 * Keeps one record per bundle name, made on demand and erased once its bundle, reference record
 * and holds are all gone. The views read their sizes from loadedCount_ and refCount_, so a change
 * that sets or empties one of those fields must adjust its counter too. Callers that keep an Entry
 * compare Erasures() to learn whether it may have gone.
 */
#include "resources/bundle_cache.hpp"

#include <iterator>
#include <utility>
#include <vector>

namespace zt::resources {

const BundleRecord* BundleCache::Find(std::string_view name) const {
  auto found = records_.find(name);
  return found == records_.end() ? nullptr : &found->second;
}

BundleCache::Entry* BundleCache::FindEntry(std::string_view name) {
  auto found = records_.find(name);
  return found == records_.end() ? nullptr : &*found;
}

BundleCache::Entry& BundleCache::Record(std::string_view name) {
  auto found = records_.find(name);
  if (found == records_.end()) found = records_.emplace(std::string(name), BundleRecord{}).first;
  return *found;
}

NameMap<BundleRecord>::iterator BundleCache::Erase(NameMap<BundleRecord>::iterator record) {
  // Single removals pass through here so that erasures_ moves with them; Clear adds its own total.
  ++erasures_;
  return records_.erase(record);
}

void BundleCache::PutBundle(std::string_view name, std::shared_ptr<platform::AssetBundle> bundle) {
  if (!bundle) {
    DropBundle(name);
    return;
  }
  PutLoadedBundle(name, std::move(bundle));
}

BundleCache::Entry& BundleCache::PutLoadedBundle(std::string_view name,
                                                 std::shared_ptr<platform::AssetBundle> bundle) {
  Entry& entry = Record(name);
  // Counts only the step from no bundle to one, so replacing a bundle leaves the size alone. The
  // bundle must not be null, or the count would run ahead; PutBundle sends null to DropBundle
  // instead.
  if (!entry.second.bundle) ++loadedCount_;
  entry.second.bundle = std::move(bundle);
  return entry;
}

std::shared_ptr<platform::AssetBundle> BundleCache::DropBundle(std::string_view name) {
  auto found = records_.find(name);
  if (found == records_.end() || !found->second.bundle) return nullptr;
  auto bundle = std::move(found->second.bundle);
  found->second.bundle.reset();
  --loadedCount_;
  // Tested after the field is emptied, and the bundle is already in a local because Erase destroys
  // the record.
  if (found->second.Empty()) Erase(found);
  return bundle;
}

RefInfo& BundleCache::Ref(std::string_view name) {
  return Ref(Record(name));
}

RefInfo& BundleCache::Ref(Entry& entry) {
  auto& ref = entry.second.ref;
  if (!ref) {
    ref = std::make_shared<RefInfo>();
    ref->RelPath = entry.first;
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
  if (found->second.Empty()) Erase(found);
  return ref;
}

std::vector<std::string>& BundleCache::Holds(std::string_view name) {
  // A record made here stays, even if nothing is added, until a later drop, TakeHolds or
  // ForgetHoldsOn finds it empty.
  return Record(name).second.holds;
}

std::vector<std::string> BundleCache::TakeHolds(std::string_view name) {
  auto found = records_.find(name);
  if (found == records_.end()) return {};
  std::vector<std::string> held = std::move(found->second.holds);
  // A moved-from vector has unspecified contents, so it is cleared before Empty() looks at it.
  found->second.holds.clear();
  if (found->second.Empty()) Erase(found);
  return held;
}

void BundleCache::ForgetHoldsOn(std::string_view dependency) {
  for (auto it = records_.begin(); it != records_.end();) {
    // Removes repeats as well: holds of {a, b, a} without a become {b}. Erase returns the
    // following record, so the walk goes on after a removal.
    std::erase(it->second.holds, dependency);
    it = it->second.Empty() ? Erase(it) : std::next(it);
  }
}

void BundleCache::Clear() {
  // Adds the number of records dropped, so an entry taken before the clear no longer passes the
  // Erasures() comparison.
  erasures_ += records_.size();
  records_.clear();
  loadedCount_ = 0;
  refCount_ = 0;
}

}  // namespace zt::resources
