/*
 * Keeps a process-wide registry of living assets and turns it into a snapshot on request. Two maps
 * mirror each other under one mutex: serial number to asset, which gives creation order, and asset
 * to serial number, which lets an asset be removed by its address. Both must change together.
 */
#include "platform/assets/live_assets.hpp"

#include <map>
#include <mutex>

namespace zt::platform {
namespace {

// Assets load on worker threads too, so the registry has a lock.
struct Registry {
  std::mutex mutex;
  // Numbers are not reused: after 0, 1 and 2 are registered and 1 leaves, the next asset gets 3
  // and the list runs 0, 2, 3.
  std::uint64_t next = 0;
  // The pointers own nothing, so an asset has to unregister before its memory goes.
  std::map<std::uint64_t, const Asset*> byOrder;
  std::map<const Asset*, std::uint64_t> order;
};

// Never freed: assets held by other process-wide objects leave it during static destruction.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

LiveKind LiveKindOf(AssetType type) {
  switch (type) {
    case AssetType::Texture2D:
      return LiveKind::Texture;
    case AssetType::Mesh:
      return LiveKind::Mesh;
    case AssetType::Material:
      return LiveKind::Material;
    case AssetType::AnimationClip:
      return LiveKind::AnimationClip;
    case AssetType::AudioClip:
      return LiveKind::AudioClip;
    case AssetType::Font:
      return LiveKind::Font;
    case AssetType::TextAsset:
      return LiveKind::TextAsset;
    case AssetType::TuningData:
      return LiveKind::ScriptableObject;
    default:
      return LiveKind::Other;
  }
}

std::vector<LiveAsset> LiveAssets() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<LiveAsset> assets;
  assets.reserve(registry.byOrder.size());
  // The assets are queried with the lock held, so these calls must not create or free an asset:
  // the mutex is not recursive. The texts are copied, so the snapshot outlives the assets.
  for (const auto& [order, asset] : registry.byOrder)
    assets.push_back({LiveKindOf(asset->Type()), std::string(AssetTypeName(asset->Type())), asset->Name(),
                      asset->RuntimeMemorySize()});
  return assets;
}

void RegisterLiveAsset(const Asset& asset) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const std::uint64_t order = registry.next++;
  registry.byOrder.emplace(order, &asset);
  registry.order.emplace(&asset, order);
}

void UnregisterLiveAsset(const Asset& asset) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.order.find(&asset);
  // An address that is not registered is ignored, which makes a repeated removal harmless.
  if (it == registry.order.end()) return;
  registry.byOrder.erase(it->second);
  registry.order.erase(it);
}

}  // namespace zt::platform
