#pragma once
// The base of every asset object. Holders keep assets as shared_ptr; an asset can be destroyed
// while still held (unloading its bundle with its objects, or an explicit unload), and then reports
// so through Alive(), the way engine objects compare equal to null once destroyed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

enum class AssetType : std::uint8_t {
  TextAsset = 1,
  Texture2D = 2,
  Sprite = 3,
  SpriteAtlas = 4,
  Material = 5,
  Mesh = 6,
  AudioClip = 7,
  VideoClip = 8,
  Font = 9,
  ObjectTemplate = 10,
  AnimationClip = 11,
  AnimatorController = 12,
  TuningData = 13,
  Manifest = 14,
  TileBase = 15,
};

// The engine's type name ("TextAsset", "GameObject" for object templates, "AssetBundleManifest", ...).
std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> AssetTypeFromName(std::string_view name);
std::optional<AssetType> AssetTypeFromTag(std::uint8_t tag);

class Asset {
 public:
  // Leaves the live-asset registry.
  virtual ~Asset();
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  AssetType Type() const { return type_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool Alive() const { return !destroyed_; }
  bool Destroyed() const { return destroyed_; }
  // Marks the asset destroyed and drops its data; a second call does nothing.
  void Destroy();
  // The bytes of its payload as the engine's memory profiler counts them; 0 once destroyed.
  virtual std::int64_t RuntimeMemorySize() const { return 0; }

 protected:
  // Joins the live-asset registry.
  Asset(AssetType type, std::string name);
  // Frees the payload; called once, by Destroy.
  virtual void ReleaseData() {}

 private:
  AssetType type_;
  std::string name_;
  bool destroyed_ = false;
};

using AssetPtr = std::shared_ptr<Asset>;

// True when `asset` is set and not destroyed.
inline bool IsAlive(const std::shared_ptr<const Asset>& asset) {
  return asset && asset->Alive();
}

// Typed view of an asset: null when it is of another type.
template <class T>
std::shared_ptr<T> AssetCast(const AssetPtr& asset) {
  if (!asset || asset->Type() != T::kType) return nullptr;
  return std::static_pointer_cast<T>(asset);
}

}  // namespace zt::platform
