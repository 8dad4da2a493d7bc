// Sprites picked out of sprite atlases, and the routine forms of three getters.
#include "resources/loaded_s_assets.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

// The getter runs at the first resume; the routine owns what it needs until then.
template <auto Getter>
platform::Routine LoadOnce(std::shared_ptr<ResMgr> self, std::string name) {
  ((*self).*Getter)(name);
  co_return;
}

}  // namespace

std::shared_ptr<platform::Sprite> ResMgr::GetSprite(std::string_view atlasName, std::string_view spriteName) {
  std::string key(atlasName);
  key += spriteName;
  const auto cached = LoadedSAssets::Find<platform::Sprite>(key);
  if (cached && platform::IsAlive(cached->Object)) return LoadedSAssets::Get<platform::Sprite>(key);
  auto atlas = LoadSpriteAtlasSync(atlasName);
  if (!platform::IsAlive(atlas)) return nullptr;
  // The atlas makes a new sprite object per call, so the key's record never meets one twice.
  auto sprite = atlas->GetSprite(spriteName);
  if (!sprite) return nullptr;
  LoadedSAssets::Add<platform::Sprite>(key, sprite, GetBundleName(atlasName));
  return sprite;
}

platform::Routine ResMgr::LoadSpriteAtlas(std::string_view atlasName) {
  return LoadOnce<&ResMgr::LoadSpriteAtlasSync>(shared_from_this(), std::string(atlasName));
}

platform::Routine ResMgr::LoadPrefab(std::string_view prefabName) {
  return LoadOnce<&ResMgr::GetPrefab>(shared_from_this(), std::string(prefabName));
}

platform::Routine ResMgr::LoadMaterial(std::string_view materialName) {
  return LoadOnce<&ResMgr::GetMaterial>(shared_from_this(), std::string(materialName));
}

}  // namespace zt::resources
