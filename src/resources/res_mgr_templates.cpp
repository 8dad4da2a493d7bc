// Object templates made into scene objects, with the asset references of their fields resolved
// in the template's own bundle or its dependencies.
#include <algorithm>

#include "logging/log.hpp"
#include "resources/errors.hpp"
#include "resources/res_mgr.hpp"
#include "resources/template_instance.hpp"

namespace zt::resources {

platform::Handle<platform::GameObject> ResMgr::Instantiate(std::string_view prefabName) {
  auto prefab = GetPrefab(prefabName);
  const std::string templateName = LowerPath(prefabName);
  const std::string home(HashedBundleName(PlainBundleName(GetBundleSetting(), templateName)));
  if (!platform::IsAlive(prefab)) {
    // A stored template that does not read is damaged, not missing; the bundle logged why.
    const auto bundle = GetRelPathBundle(home);
    if (bundle && bundle->Contains(GetAssetName(templateName), platform::AssetType::ObjectTemplate))
      throw ResourceError("Instantiate: the object template " + std::string(prefabName) + " in " + home +
                          " cannot be read");
    throw ResourceError("Instantiate: there is no object template " + std::string(prefabName));
  }
  // "fx/hit.mat" or "atlas/icons:a" (an atlas's sprite); loaded with the template, so nothing is
  // loaded or counted here.
  const platform::AssetLookup lookup = [&](std::string_view reference,
                                           platform::AssetType type) -> platform::AssetPtr {
    const auto colon = reference.find(':');
    const std::string path = LowerPath(reference.substr(0, colon));
    const std::string relPath(HashedBundleName(PlainBundleName(GetBundleSetting(), path)));
    const auto held = HeldDependencies(home);
    std::shared_ptr<platform::AssetBundle> bundle;
    if (relPath == home || std::find(held.begin(), held.end(), relPath) != held.end())
      bundle = GetRelPathBundle(relPath);
    platform::AssetPtr asset;
    if (bundle && colon == std::string_view::npos) {
      asset = bundle->LoadAsset(GetAssetName(path), type);
    } else if (bundle && type == platform::AssetType::Sprite) {
      if (auto atlas = bundle->LoadAsset<platform::SpriteAtlas>(GetAssetName(path)))
        asset = atlas->GetSprite(reference.substr(colon + 1));
    }
    if (!asset)
      logging::Log::Warning(
          "The object template {0} refers to {1}, which is not in its bundle or their dependencies",
          templateName, std::string(reference));
    return asset;
  };
  return InstantiateTemplate(prefab->Data(), templateName, lookup);
}

}  // namespace zt::resources
