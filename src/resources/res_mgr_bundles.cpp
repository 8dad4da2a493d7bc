// Loaded bundles, their dependencies and their reference records. The counting rules are in
// res_mgr.hpp beside the tables.
#include <algorithm>
#include <vector>

#include "logging/log.hpp"
#include "platform/assets/texture.hpp"
#include "resources/bundle_config.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/loaded_s_assets.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_paths.hpp"
#include "util/bundle_offset.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

using logging::Log;

// LowerPath, without a copy when there is nothing to lower (bundle names are lower case as a rule).
std::string_view Lowered(std::string_view path, std::string& storage) {
  // The result points either into path or into storage, so both must outlive it. "ui/main" comes
  // back untouched and leaves storage alone; "UI/main" is lowered into storage.
  if (std::none_of(path.begin(), path.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return path;
  storage = LowerPath(path);
  return storage;
}

// A record can keep a bundle object whose file was already unloaded, so a non-null pointer alone
// does not prove that the bundle is usable.
bool IsLive(const std::shared_ptr<platform::AssetBundle>& bundle) {
  return bundle && bundle->Alive();
}

// Reads straight from the streaming folder when direct reading is on and the caller allows it;
// otherwise LoadBundleFromFile finds the file. Null means failure on both ways.
std::shared_ptr<platform::AssetBundle> ReadBundleFile(const std::string& relPath, bool containDocFiles) {
  if (ResMgr::IsReadDirect() && containDocFiles) {
    // relPath is appended to a fixed root below, so it is checked before the path is built. A
    // rejected path is logged and then treated like a failed load.
    if (!StaysBelowRoot(relPath)) {
      LogOutsideRoot(relPath);
      return nullptr;
    }
    const std::string path = "Assets/StreamingAssets/" + KResourceModule::BundlesPathRelative() + relPath;
    // The offset is computed from the relative path, not from the full one built above.
    const auto offset = static_cast<std::int64_t>(util::BundleOffset::Offset(relPath));
    return platform::AssetBundle::LoadFromFile(path, 0, static_cast<std::uint64_t>(offset));
  }
  return ResMgr::LoadBundleFromFile(relPath, containDocFiles);
}

// One count less on a dependency; unloads it at zero. A dependency without a record (unloaded
// by force meanwhile) is skipped.
void ReleaseHeldDependency(const std::string& dependency) {
  // The zero test keeps the count from dropping below zero. info shares ownership, so it stays
  // valid while UnloadBundle removes the record. That call can come back here for the next level
  // of dependencies.
  auto info = ResMgr::GetRefInfo(dependency);
  if (!info || info->RefCount == 0) return;
  if (--info->RefCount == 0) ResMgr::UnloadBundle(dependency);
}

}  // namespace

// Each asset type has a cache of its own, and a type left out here would keep its records after
// DisposeAll.
void CleanTypedCaches() {
  LoadedSAssets::Clean<platform::ObjectTemplate>();
  LoadedSAssets::Clean<platform::Texture2D>();
  LoadedSAssets::Clean<platform::Material>();
  LoadedSAssets::Clean<platform::SpriteAtlas>();
  LoadedSAssets::Clean<platform::Sprite>();
  LoadedSAssets::Clean<platform::TextAsset>();
  LoadedSAssets::Clean<platform::AudioClip>();
  LoadedSAssets::Clean<platform::AnimationClip>();
  LoadedSAssets::Clean<platform::AnimatorController>();
  LoadedSAssets::Clean<platform::Mesh>();
  LoadedSAssets::Clean<platform::TuningData>();
}

std::shared_ptr<platform::AssetBundle> ResMgr::LoadBundleSync(std::string_view relPath, bool isDep) {
  return loadBundle(relPath, isDep).bundle;
}

// Returns the bundle with its cache entry, or a null entry if loading the dependencies erased
// records and the pointer can no longer be relied on. A live cached bundle returns at once,
// without a manifest check; isDep adds a count only on a fresh load.
ResMgr::LoadedBundle ResMgr::loadBundle(std::string_view relPathView, bool isDep) {
  BundleCache::Entry* found = bundleCache.FindEntry(relPathView);
  if (found != nullptr && IsLive(found->second.bundle)) return {found->second.bundle, found};
  const std::string relPath(relPathView);
  // Checked before anything changes, so a failed load leaves no bundle without its dependencies.
  if (!catalogue.manifest)
    throw ResourceError("LoadBundleSync: no manifest has been preloaded to load the dependencies of " +
                        relPath);
  // Without a record there is no bundle to drop.
  if (found != nullptr) bundleCache.DropBundle(relPath);

  // Only paths under dynamicres/ may take the direct route in ReadBundleFile.
  auto bundle = ReadBundleFile(relPath, relPath.starts_with("dynamicres/"));
  if (!bundle) {
    // A file-unloaded bundle that cannot be read again and that nothing counts holds nothing.
    if (!bundleCache.Refs().count(relPath)) releaseDeps(relPath);
    return {};
  }
  // Stored before its dependencies are loaded. If a and b depend on each other, loading b finds a
  // already live and returns, which ends the recursion.
  BundleCache::Entry& entry = bundleCache.PutLoadedBundle(relPath, bundle);
  // Erasures serves as a validity stamp: while the number is unchanged, no record was erased and
  // the entry pointer still holds.
  const std::size_t erasures = bundleCache.Erasures();
  Instance()->RemoveBundleReleaseMapByRelPath(relPath);
  if (isDep) retainBundle(entry, nullptr);
  // Passing null makes loadDeps look up the record by name instead of using a stale pointer.
  loadDeps(relPath, bundleCache.Erasures() == erasures ? &entry : nullptr);
  return {bundle, bundleCache.Erasures() == erasures ? &entry : nullptr};
}

void ResMgr::loadDepsSync(std::string_view relativeUrl) {
  loadDeps(relativeUrl, nullptr);
}

// Loads what the manifest lists and has the holder keep one count on each loaded dependency. If a
// needs b and c, its holds become {b, c} and both counts rise by one; running it again for a adds
// nothing.
void ResMgr::loadDeps(std::string_view relativeUrl, BundleCache::Entry* holder) {
  const std::string holderName(relativeUrl);
  if (!catalogue.manifest)
    throw ResourceError("loadDepsSync: no manifest has been preloaded to load the dependencies of " +
                        holderName);
  std::string lowered;
  const auto dependencies =
      catalogue.manifest->GetAllDependencies(HashedBundleName(Lowered(holderName, lowered)));
  std::size_t erasures = bundleCache.Erasures();
  for (const auto& dependency : dependencies) {
    // false, because the count is taken further down, after the duplicate test; true could count a
    // fresh load twice. A dependency that fails to load is skipped and not held, and the rest
    // continue.
    const LoadedBundle loaded = loadBundle(dependency, false);
    if (!loaded.bundle) continue;
    // A load that dropped records may have taken the holder's; it is made again then.
    if (holder == nullptr || bundleCache.Erasures() != erasures) {
      holder = &bundleCache.Record(holderName);
      erasures = bundleCache.Erasures();
    }
    // Fetched anew on each pass, since holder may have been replaced just above.
    auto& held = holder->second.holds;
    if (std::find(held.begin(), held.end(), dependency) != held.end()) continue;
    // The hold and the count belong together: releaseDeps later gives back one count per name in
    // this list.
    held.push_back(dependency);
    if (loaded.entry != nullptr)
      retainBundle(*loaded.entry, nullptr);
    else
      RetainBundle(dependency, nullptr);
  }
}

void ResMgr::RetainBundle(std::string_view relPath, const std::shared_ptr<ISAsset>& asset) {
  retainBundle(bundleCache.Record(relPath), asset);
}

// A null asset raises the count without linking anything, as for dependencies. A given asset joins
// Assets, whose members get Del when the bundle is unloaded.
void ResMgr::retainBundle(BundleCache::Entry& entry, const std::shared_ptr<ISAsset>& asset) {
  RefInfo& info = bundleCache.Ref(entry);
  ++info.RefCount;
  info.UsedAt = util::Util::GetTimestamp();
  if (asset) info.Assets.insert(asset);
}

// Going from 2 to 1 keeps the bundle, going from 1 to 0 unloads it. An unknown bundle or a zero
// count is only logged at debug level, and nothing changes.
void ResMgr::ReleaseBundle(std::string_view relPathView) {
  const std::string relPath(relPathView);
  auto info = GetRefInfo(relPath);
  if (!info) {
    Log::Debug("ReleaseBundle failed: {0} not exist!", relPath);
    return;
  }
  if (info->RefCount == 0) {
    Log::Debug("ReleaseBundle failed: {0} refCount is zero!", relPath);
    return;
  }
  if (--info->RefCount == 0) UnloadBundle(relPath);
}

// The list is taken out of the record before the walk, so nested unloads cannot release the same
// holds again.
void ResMgr::releaseDeps(std::string_view relPathView) {
  const std::vector<std::string> held = bundleCache.TakeHolds(relPathView);
  for (const auto& dependency : held) ReleaseHeldDependency(dependency);
}

// Unloads whatever the count is. The reference record goes first, so a lookup made during Del no
// longer finds it; dependencies are released last, after the bundle that uses them.
void ResMgr::UnloadBundle(std::string_view relPathView) {
  const std::string relPath(relPathView);
  if (const auto info = bundleCache.DropRef(relPath)) {
    // Del takes a record out of Assets, so walk a copy.
    const std::vector<std::shared_ptr<ISAsset>> assets(info->Assets.begin(), info->Assets.end());
    for (const auto& asset : assets) asset->Del();
    // The counts that holders had on this bundle went with its record.
    bundleCache.ForgetHoldsOn(relPath);
  }
  if (const auto bundle = bundleCache.DropBundle(relPath); IsLive(bundle)) bundle->Unload(true);
  releaseDeps(relPath);
}

void ResMgr::UnloadBundleByName(std::string_view name) {
  UnloadBundle(GetBundleName(name));
}

// Leaves the record, its count and its holds in place. The next loadBundle finds the bundle no
// longer live and reads the file again, and dependencies already in holds are not counted twice.
// Returns false when there was nothing live to unload.
bool ResMgr::UnloadBundleSelfReturn(std::string_view relPath) {
  const BundleRecord* record = bundleCache.Find(relPath);
  if (record == nullptr || !IsLive(record->bundle)) return false;
  record->bundle->Unload(false);
  return true;
}

void ResMgr::UnloadBundleSelf(std::string_view relPath) {
  UnloadBundleSelfReturn(relPath);
}

// Same operation as UnloadBundleSelf; the two names do not differ in effect.
void ResMgr::UnloadBundleOnlyRes(std::string_view relPath) {
  UnloadBundleSelfReturn(relPath);
}

void ResMgr::UnloadBundleSelfByName(std::string_view name) {
  UnloadBundleSelfReturn(GetBundleName(name));
}

void ResMgr::UnloadBundleOnlyResByName(std::string_view name) {
  UnloadBundleSelfReturn(GetBundleName(name));
}

bool ResMgr::UnloadBundleSelfByNameReturn(std::string_view name) {
  return UnloadBundleSelfReturn(GetBundleName(name));
}

std::shared_ptr<platform::AssetBundle> ResMgr::GetRelPathBundle(std::string_view relPath) {
  const BundleRecord* record = bundleCache.Find(relPath);
  return record != nullptr && IsLive(record->bundle) ? record->bundle : nullptr;
}

bool ResMgr::GetRelPathBundleLoaded(std::string_view relPath) {
  return GetRelPathBundle(relPath) != nullptr;
}

// Null when there is no record and also when a record exists without a count. The shared pointer
// keeps the info readable after the record is dropped.
std::shared_ptr<RefInfo> ResMgr::GetRefInfo(std::string_view relPath) {
  const BundleRecord* record = bundleCache.Find(relPath);
  return record == nullptr ? nullptr : record->ref;
}

// Returns a copy, so the caller can walk it while bundles are being loaded or unloaded.
std::vector<std::string> ResMgr::HeldDependencies(std::string_view relPath) {
  const BundleRecord* record = bundleCache.Find(relPath);
  return record == nullptr ? std::vector<std::string>{} : record->holds;
}

// Tears down without going through UnloadBundle, so counts are not wound down one by one. The
// caches and records are emptied before the platform unloads its bundles, so they do not go on
// pointing at unloaded objects.
void ResMgr::DisposeAll() {
  CleanTypedCaches();
  bundleCache.Clear();
  catalogue.DropLoaded();
  platform::AssetBundle::UnloadAllAssetBundles(true);
  platform::UnloadUnusedAssets();
  BundleConfig::Reset();
}

}  // namespace zt::resources
