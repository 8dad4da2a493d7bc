/*
 * Keeps an asset in the live-asset registry from its constructor to its destructor, while Destroy
 * can end its useful life earlier. One table serves the three conversions between type, engine
 * name and tag byte, so a type without a row there is unknown to each of them.
 */
#include "platform/assets/asset.hpp"

#include <array>
#include <utility>

#include "platform/assets/live_assets.hpp"

namespace zt::platform {
namespace {

constexpr std::array<std::pair<AssetType, std::string_view>, 15> kNames{{
    {AssetType::TextAsset, "TextAsset"},
    {AssetType::Texture2D, "Texture2D"},
    {AssetType::Sprite, "Sprite"},
    {AssetType::SpriteAtlas, "SpriteAtlas"},
    {AssetType::Material, "Material"},
    {AssetType::Mesh, "Mesh"},
    {AssetType::AudioClip, "AudioClip"},
    {AssetType::VideoClip, "VideoClip"},
    {AssetType::Font, "Font"},
    {AssetType::ObjectTemplate, "GameObject"},
    {AssetType::AnimationClip, "AnimationClip"},
    {AssetType::AnimatorController, "RuntimeAnimatorController"},
    {AssetType::TuningData, "TuningData"},
    {AssetType::Manifest, "AssetBundleManifest"},
    {AssetType::TileBase, "TileBase"},
}};

}  // namespace

std::string_view AssetTypeName(AssetType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return name;
  return "Unknown";
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
  for (const auto& [t, n] : kNames)
    if (n == name) return t;
  return std::nullopt;
}

// The byte is compared with the table instead of being cast to the enum, so a tag such as 0 or 16
// gives nullopt and not an AssetType without a name.
std::optional<AssetType> AssetTypeFromTag(std::uint8_t tag) {
  for (const auto& entry : kNames)
    if (static_cast<std::uint8_t>(entry.first) == tag) return entry.first;
  return std::nullopt;
}

// The flag is set before ReleaseData runs, so a nested call returns at once.
void Asset::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  ReleaseData();
}

Asset::Asset(AssetType type, std::string name) : type_(type), name_(std::move(name)) {
  RegisterLiveAsset(*this);
}

Asset::~Asset() {
  UnregisterLiveAsset(*this);
}

}  // namespace zt::platform
