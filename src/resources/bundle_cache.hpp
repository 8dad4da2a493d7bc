#pragma once
// The bundles the resource manager knows, one record per bundle name: the loaded bundle (kept
// while only its file is unloaded), its reference record and the dependencies it counts on. A
// record goes as soon as it holds none of the three. Views show the loaded bundles and the
// reference records by name, as read-only maps. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_bundle.hpp"
#include "resources/name_map.hpp"
#include "resources/ref_info.hpp"

namespace zt::resources {

struct BundleRecord {
  std::shared_ptr<platform::AssetBundle> bundle;  // set while the bundle is in the loaded table
  std::shared_ptr<RefInfo> ref;                   // its reference record, when it has one
  std::vector<std::string> holds;                 // the dependencies it counts on, in counting order
  bool Empty() const { return !bundle && !ref && holds.empty(); }
};

// One field of the records as a map by bundle name, over the records where it is set.
template <class V>
class BundleRecordView {
 public:
  BundleRecordView(const NameMap<BundleRecord>& records, V BundleRecord::*field, const std::size_t& size)
      : records_(records), field_(field), size_(size) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t count(std::string_view name) const { return find(name) != nullptr ? 1 : 0; }
  // The value of `name`, null when that record does not have one.
  const V* find(std::string_view name) const {
    auto found = records_.find(name);
    return found == records_.end() || !(found->second.*field_) ? nullptr : &(found->second.*field_);
  }
  template <class F>
  void ForEach(F&& fn) const {
    for (const auto& [name, record] : records_)
      if (record.*field_) fn(name, record.*field_);
  }
  NameMap<V> Copy() const {
    NameMap<V> copy;
    ForEach([&copy](const std::string& name, const V& value) { copy.emplace(name, value); });
    return copy;
  }

 private:
  const NameMap<BundleRecord>& records_;
  V BundleRecord::*field_;
  const std::size_t& size_;
};

class BundleCache {
 public:
  using LoadedView = BundleRecordView<std::shared_ptr<platform::AssetBundle>>;
  using RefsView = BundleRecordView<std::shared_ptr<RefInfo>>;

  BundleCache() = default;
  BundleCache(const BundleCache&) = delete;  // the views look at this object's records
  BundleCache& operator=(const BundleCache&) = delete;

  // A record with its name. The load path hands entries down instead of looking names up again;
  // an entry stays valid as long as Erasures() has not changed since it was taken.
  using Entry = NameMap<BundleRecord>::value_type;

  // The record of `name`, null without one. Valid until the record goes.
  const BundleRecord* Find(std::string_view name) const;
  Entry* FindEntry(std::string_view name);
  // The record of `name`, made (empty) when there is none.
  Entry& Record(std::string_view name);
  // How many records have gone so far.
  std::size_t Erasures() const { return erasures_; }

  // The loaded table: `bundle` for `name`, or the bundle taken out (null when there was none).
  void PutBundle(std::string_view name, std::shared_ptr<platform::AssetBundle> bundle);
  // PutBundle for a bundle that is there, handing back the record it went into.
  Entry& PutLoadedBundle(std::string_view name, std::shared_ptr<platform::AssetBundle> bundle);
  std::shared_ptr<platform::AssetBundle> DropBundle(std::string_view name);

  // The reference record of `name`, made (RelPath set, no counts) when there is none.
  RefInfo& Ref(std::string_view name);
  RefInfo& Ref(Entry& entry);
  // The reference record taken out, null when there was none.
  std::shared_ptr<RefInfo> DropRef(std::string_view name);

  // The dependencies `name` counts on, for adding to (the record is made when there is none).
  std::vector<std::string>& Holds(std::string_view name);
  // Takes them out: the holder counts on nothing any more.
  std::vector<std::string> TakeHolds(std::string_view name);
  // Every holder forgets `dependency`, whose counts went with its reference record.
  void ForgetHoldsOn(std::string_view dependency);

  void Clear();

  const LoadedView& Loaded() const { return loaded_; }
  const RefsView& Refs() const { return refs_; }

 private:
  NameMap<BundleRecord>::iterator Erase(NameMap<BundleRecord>::iterator record);

  NameMap<BundleRecord> records_;
  std::size_t erasures_ = 0;
  std::size_t loadedCount_ = 0;
  std::size_t refCount_ = 0;
  LoadedView loaded_{records_, &BundleRecord::bundle, loadedCount_};
  RefsView refs_{records_, &BundleRecord::ref, refCount_};
};

}  // namespace zt::resources
