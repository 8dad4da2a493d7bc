// Sprites picked out of sprite atlases.
#include "resources/loaded_s_assets.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {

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

}  // namespace zt::resources
