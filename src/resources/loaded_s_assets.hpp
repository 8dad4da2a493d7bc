#pragma once
// The typed asset caches: one pair of tables per asset type (SAssetDict<T>), a record per cached
// asset (SAsset<T>) with the references handed out for it, and the operations on them
// (LoadedSAssets). Every reference counted on a record is also one count on the record's bundle
// (ResMgr::RetainBundle), given back when that reference is released; see res_mgr.hpp for the
// whole model. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_bundle.hpp"
#include "resources/errors.hpp"
#include "resources/ref_info.hpp"
#include "resources/res_mgr.hpp"
#include "util/util.hpp"

namespace zt::resources {

template <class T>
class SAsset;

// The tables of one asset type: cache key -> record, and asset object -> cache key.
template <class T>
struct SAssetDict {
  static inline NameMap<std::shared_ptr<SAsset<T>>> Loaded;
  static inline std::unordered_map<const T*, std::string> index;
};

template <class T>
class SAsset final : public ISAsset {
 public:
  SAsset(std::string relPath, std::shared_ptr<T> object, std::string bundlePath)
      : RelPath(std::move(relPath)), Object(std::move(object)), BundlePath(std::move(bundlePath)) {}

  std::string RelPath;
  std::shared_ptr<T> Object;
  std::uint32_t RefCount = 0;
  std::string BundlePath;
  std::int64_t UsedAt = 0;
  // Earlier objects of this key that were destroyed behind the cache's back; references to
  // them are counted here too, so releasing them stays possible.
  std::vector<std::shared_ptr<T>> Replaced;

  void Del() override;
  const std::string& Key() const override { return RelPath; }
  std::uint32_t Count() const override { return RefCount; }
  const std::string& Bundle() const override { return BundlePath; }
};

class LoadedSAssets {
 public:
  // Registers obj under relPath with one reference, counted once on its bundle (relPath itself
  // when bundlePath is ""). An object already registered under any key raises ResourceError
  // before anything changes. An earlier record of the key is replaced.
  template <class T>
  static void Add(const std::string& relPath, const std::shared_ptr<T>& obj, std::string_view bundlePath) {
    auto& dict = SAssetDict<T>::Loaded;
    auto& index = SAssetDict<T>::index;
    if (!obj) throw ResourceError("LoadedSAssets.Add: no asset for " + relPath);
    if (auto owner = index.find(obj.get()); owner != index.end())
      throw ResourceError("LoadedSAssets.Add: the asset for " + relPath + " is already registered as " +
                          owner->second);
    const std::string_view bundle = bundlePath.empty() ? std::string_view(relPath) : bundlePath;
    auto record = std::make_shared<SAsset<T>>(relPath, obj, std::string(bundle));
    record->RefCount = 1;
    record->UsedAt = util::Util::GetTimestamp();
    if (auto [slot, fresh] = dict.try_emplace(relPath, record); !fresh) {
      const auto earlier = slot->second;  // Forget drops the table's reference
      Forget(earlier);
      dict[relPath] = record;
    }
    index[obj.get()] = relPath;
    ResMgr::RetainBundle(bundle, record);
  }

  // A cache hit: one more reference on the record and on its bundle. Null without an entry.
  template <class T>
  static std::shared_ptr<T> Get(const std::string& relPath) {
    auto record = Find<T>(relPath);
    if (!record) return nullptr;
    Count(record);
    return record->Object;
  }

  template <class T>
  static bool Contains(const std::string& relPath) {
    return SAssetDict<T>::Loaded.count(relPath) != 0;
  }

  // The record of relPath, null without one; nothing is counted.
  template <class T>
  static std::shared_ptr<SAsset<T>> Find(const std::string& relPath) {
    auto& dict = SAssetDict<T>::Loaded;
    auto found = dict.find(relPath);
    return found == dict.end() ? nullptr : found->second;
  }

  // The key obj is registered under, null when it is not registered.
  template <class T>
  static const std::string* KeyOf(const std::shared_ptr<T>& obj) {
    auto& index = SAssetDict<T>::index;
    auto found = index.find(obj.get());
    return found == index.end() ? nullptr : &found->second;
  }

  // A record whose asset died behind the cache's back takes `fresh` as its asset and counts one
  // reference for it; references to the dead object stay releasable.
  template <class T>
  static void Revive(const std::string& relPath, const std::shared_ptr<T>& fresh) {
    auto record = Find<T>(relPath);
    if (!record) throw ResourceError("LoadedSAssets.Revive: " + relPath + " is not registered");
    if (auto owner = KeyOf(fresh))
      throw ResourceError("LoadedSAssets.Revive: the asset for " + relPath + " is already registered as " +
                          *owner);
    if (record->Object) record->Replaced.push_back(record->Object);
    record->Object = fresh;
    SAssetDict<T>::index[fresh.get()] = relPath;
    Count(record);
  }

  // Removes the entry; the asset is unloaded unless it is an object template.
  template <class T>
  static void Del(const std::string& relPath) {
    auto record = Find<T>(relPath);
    if (!record) return;
    if (record->Object && record->Object->Type() != platform::AssetType::ObjectTemplate)
      platform::UnloadAsset(record->Object);
    Forget(record);
  }

  // One reference less on obj's record and on its bundle; at zero the entry is removed (Del).
  // False when the count is 0 already; ResourceError for an object that is not registered.
  template <class T>
  static bool Release(const std::shared_ptr<T>& obj) {
    const std::string* key = obj ? KeyOf(obj) : nullptr;
    if (!key)
      throw ResourceError("LoadedSAssets.Release: the asset " + (obj ? obj->Name() : std::string("(null)")) +
                          " is not registered");
    auto record = Find<T>(*key);
    if (record->RefCount == 0) return false;
    const std::string bundle = record->BundlePath;
    if (--record->RefCount == 0) Del<T>(record->RelPath);
    ResMgr::ReleaseBundle(bundle);
    return true;
  }

  // Removes the entry at once and gives back every reference counted on it to its bundle. The
  // caller unloads the returned asset. Null without an entry.
  template <class T>
  static std::shared_ptr<T> UnloadAsset(const std::string& relPath) {
    auto record = Find<T>(relPath);
    if (!record) return nullptr;
    Forget(record);
    for (std::uint32_t i = 0; i < record->RefCount; ++i) ResMgr::ReleaseBundle(record->BundlePath);
    return record->Object;
  }

  // Empties both tables of the type without unloading or releasing anything.
  template <class T>
  static void Clean() {
    SAssetDict<T>::Loaded.clear();
    SAssetDict<T>::index.clear();
  }

 private:
  template <class T>
  static void Count(const std::shared_ptr<SAsset<T>>& record) {
    ++record->RefCount;
    record->UsedAt = util::Util::GetTimestamp();
    ResMgr::RetainBundle(record->BundlePath, record);
  }

  // The record leaves both tables and its bundle's Assets.
  template <class T>
  static void Forget(const std::shared_ptr<SAsset<T>>& record) {
    auto& dict = SAssetDict<T>::Loaded;
    auto& index = SAssetDict<T>::index;
    if (auto found = dict.find(record->RelPath); found != dict.end() && found->second == record)
      dict.erase(found);
    auto drop = [&](const std::shared_ptr<T>& object) {
      auto it = object ? index.find(object.get()) : index.end();
      if (it != index.end() && it->second == record->RelPath) index.erase(it);
    };
    drop(record->Object);
    for (const auto& old : record->Replaced) drop(old);
    if (auto info = ResMgr::GetRefInfo(record->BundlePath)) info->Assets.erase(record);
  }
};

// Clean for each of the cached types.
void CleanTypedCaches();

template <class T>
void SAsset<T>::Del() {
  // Only the record its cache holds now: an older record of the same key leaves the new one.
  auto current = LoadedSAssets::Find<T>(RelPath);
  if (current.get() == this) LoadedSAssets::Del<T>(RelPath);
}

}  // namespace zt::resources
