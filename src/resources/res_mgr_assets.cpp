// Typed getters over the per-type caches and the release operations.
#include "logging/log.hpp"
#include "platform/core/log_console.hpp"
#include "resources/loaded_s_assets.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

using logging::Log;

// Tests the hashed bundle path, not the asset name, and only at its start: "atlas/icons" matches,
// "ui/atlas/icons" does not. The comparison is case-sensitive.
bool SelfReleased(std::string_view relPath) {
  return relPath.starts_with("dynamicres/") || relPath.starts_with("atlas/");
}

// Writes two entries: the text to the error log, then the asset name and bundle path to the
// console. Serves both the duplicate-asset case and exceptions caught in GetAsset.
void LogRegistrationError(const std::string& text, const std::string& name, std::string_view relPath) {
  Log::Error(text);
  platform::Console().Log("name   " + name + "   bundleName  " + std::string(relPath));
}

// The release-by-name operations: the entry goes at once; a live asset is unloaded.
template <class T>
void ReleaseByName(std::string_view name) {
  // The returned pointer is tested with IsAlive before the platform sees it, so a name without a
  // living asset ends here without an unload.
  auto asset = LoadedSAssets::UnloadAsset<T>(std::string(name));
  if (platform::IsAlive(asset)) platform::UnloadAsset(asset);
}

}  // namespace

// Tries the per-type cache first, then loads the bundle and registers what came out of it. The
// extension is ignored, so the "prefab" or "mat" passed by the getters below changes nothing in
// the lookup. Returns null when the bundle or the asset cannot be loaded.
template <class T>
std::shared_ptr<T> ResMgr::GetAsset(std::string_view nameView, std::string_view /*extension*/) {
  // This lowered name is the cache key and also the input for the bundle and asset names, so
  // "UI/Icon" and "ui/icon" end up at one record.
  const std::string name = LowerPath(nameView);
  // A hit goes through Get instead of returning the found object, because Get is what counts the
  // reference. The result of Find is kept: further down it tells a record with a dead asset from
  // no record.
  const auto cached = LoadedSAssets::Find<T>(name);
  if (cached && platform::IsAlive(cached->Object)) return LoadedSAssets::Get<T>(name);

  // GetBundleName, with a view of the hashed name instead of a copy.
  const std::string plainName = PlainBundleName(GetBundleSetting(), name);
  // relPath is a view that is read up to the last log call. plainName therefore has to be a named
  // local that lives as long as the function; a temporary inside this call could leave the view
  // dangling.
  const std::string_view relPath = HashedBundleName(plainName);
  // With false the load adds no count of its own to the bundle. A missing manifest makes this call
  // throw, and since it stands outside the try block below, that exception reaches the caller.
  auto bundle = LoadBundleSync(relPath, false);
  if (!bundle) {
    Log::Error("GetAsset ab is null. \n bundleName: {0} \n name: {1}", relPath, name);
    return nullptr;
  }
  auto asset = bundle->LoadAsset<T>(GetAssetName(name));
  // Nothing has been registered yet, so the next request for this name tries the bundle again.
  // Unlike a missing bundle, a missing asset is not logged here.
  if (!asset) return nullptr;
  // The try block covers bookkeeping only. If registration throws, the asset is already loaded and
  // is still returned after the error is logged.
  try {
    if (SelfReleased(relPath)) AddBundleSelfReleaseMapByRelPath(relPath);
    // Asked before the cached test, so that one object never gets a second record here. If "ui/a"
    // and "ui/b" name the same asset and "ui/a" came first, a request for "ui/b" adds its
    // reference to "ui/a".
    if (const std::string* owner = LoadedSAssets::KeyOf(asset)) {
      // Two paths that name one asset: the reference is counted on the record that holds it.
      const std::string key = *owner;
      LogRegistrationError("GetAsset: the asset of " + name + " is already registered as " + key, name,
                           relPath);
      // Called for its counting alone; the pointer it returns is not needed, as asset is the same
      // object.
      LoadedSAssets::Get<T>(key);
    } else if (cached) {
      // The cached asset died behind the cache's back; the record takes the new one.
      Log::Error("该资源已经加载过  name   " + name + "   BundleName " + std::string(relPath));
      LoadedSAssets::Revive<T>(name, asset);
    } else {
      // First registration under this name. The bundle path goes along, so the record knows where
      // the asset came from.
      LoadedSAssets::Add<T>(name, asset, relPath);
    }
  } catch (const std::exception& e) {
    LogRegistrationError(e.what(), name, relPath);
  }
  return asset;
}

// The template body is in this .cpp, so other source files can link only against the types
// instantiated here. A new asset type needs a line here, one in the Release list below and one in
// CleanTypedCaches.
template std::shared_ptr<platform::ObjectTemplate> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::Texture2D> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::Material> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::SpriteAtlas> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::Sprite> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::TextAsset> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::AudioClip> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::AnimationClip> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::AnimatorController> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::Mesh> ResMgr::GetAsset(std::string_view, std::string_view);
template std::shared_ptr<platform::TuningData> ResMgr::GetAsset(std::string_view, std::string_view);

std::shared_ptr<platform::ObjectTemplate> ResMgr::GetPrefab(std::string_view prefabName) {
  return GetAsset<platform::ObjectTemplate>(prefabName, "prefab");
}

std::shared_ptr<platform::Material> ResMgr::GetMaterial(std::string_view materialName) {
  return GetAsset<platform::Material>(materialName, "mat");
}

std::shared_ptr<platform::AudioClip> ResMgr::GetAudioClip(std::string_view relPath) {
  return GetAsset<platform::AudioClip>(relPath, "");
}

std::shared_ptr<platform::Texture2D> ResMgr::GetTexture2D(std::string_view relPath) {
  return GetAsset<platform::Texture2D>(relPath, "");
}

// Same call as GetTexture2D, so both share one cache record per path.
std::shared_ptr<platform::Texture2D> ResMgr::LoadTextureSync(std::string_view relPath) {
  return GetAsset<platform::Texture2D>(relPath, "");
}

// nullopt means the asset could not be loaded; an empty text file gives an empty string instead.
// The text is copied, so the result does not depend on the asset staying loaded.
std::optional<std::string> ResMgr::GetText(std::string_view relPath) {
  auto text = GetAsset<platform::TextAsset>(relPath, "");
  if (!text) return std::nullopt;
  return std::string(text->Text());
}

// Uses the same TextAsset cache as GetText, so reading a path both ways loads it once while the
// asset lives. The view is copied into owned bytes before it is returned.
std::optional<util::Bytes> ResMgr::LoadBytesFromBundle(std::string_view relPath) {
  auto text = GetAsset<platform::TextAsset>(relPath, "");
  if (!text) return std::nullopt;
  const std::string_view bytes = text->Bytes();
  return util::Bytes(bytes.begin(), bytes.end());
}

std::shared_ptr<platform::Sprite> ResMgr::GetSingleSprite(std::string_view sprite) {
  return GetAsset<platform::Sprite>(LowerPath(sprite), "");
}

std::shared_ptr<platform::SpriteAtlas> ResMgr::LoadSpriteAtlasSync(std::string_view atlasName) {
  return GetAsset<platform::SpriteAtlas>(LowerPath(atlasName), "");
}

std::shared_ptr<platform::AnimatorController> ResMgr::GetAnimatorController(std::string_view resName) {
  return GetAsset<platform::AnimatorController>(LowerPath(resName), "controller");
}

std::shared_ptr<platform::Mesh> ResMgr::GetMesh(std::string_view relPath) {
  return GetAsset<platform::Mesh>(relPath, "mesh");
}

std::shared_ptr<platform::TuningData> ResMgr::GetTuningData(std::string_view relPath) {
  return GetAsset<platform::TuningData>(relPath, "asset");
}

// Gives back a reference by object, where the functions below work by name. The result is passed
// on unchanged from the cache.
template <class T>
bool ResMgr::Release(const std::shared_ptr<T>& obj) {
  return LoadedSAssets::Release<T>(obj);
}

template bool ResMgr::Release(const std::shared_ptr<platform::ObjectTemplate>&);
template bool ResMgr::Release(const std::shared_ptr<platform::Texture2D>&);
template bool ResMgr::Release(const std::shared_ptr<platform::Material>&);
template bool ResMgr::Release(const std::shared_ptr<platform::SpriteAtlas>&);
template bool ResMgr::Release(const std::shared_ptr<platform::Sprite>&);
template bool ResMgr::Release(const std::shared_ptr<platform::TextAsset>&);
template bool ResMgr::Release(const std::shared_ptr<platform::AudioClip>&);
template bool ResMgr::Release(const std::shared_ptr<platform::AnimationClip>&);
template bool ResMgr::Release(const std::shared_ptr<platform::AnimatorController>&);
template bool ResMgr::Release(const std::shared_ptr<platform::Mesh>&);
template bool ResMgr::Release(const std::shared_ptr<platform::TuningData>&);

// The template argument picks the cache. A material registered under the same name is left alone;
// the same goes for the other by-name releases.
void ResMgr::ReleaseTexture2D(std::string_view name) {
  ReleaseByName<platform::Texture2D>(name);
}

void ResMgr::ReleaseMaterial(std::string_view name) {
  ReleaseByName<platform::Material>(name);
}

void ResMgr::ReleaseSpriteAtlas(std::string_view name) {
  ReleaseByName<platform::SpriteAtlas>(name);
}

void ResMgr::ReleaseSprite(std::string_view name) {
  ReleaseByName<platform::Sprite>(name);
}

void ResMgr::ReleaseTextAsset(std::string_view name) {
  ReleaseByName<platform::TextAsset>(name);
}

void ResMgr::ReleaseAudioClip(std::string_view name) {
  ReleaseByName<platform::AudioClip>(name);
}

void ResMgr::ReleaseAnimation(std::string_view name) {
  ReleaseByName<platform::AnimationClip>(name);
}

void ResMgr::ReleaseRuntimeAnimatorController(std::string_view name) {
  ReleaseByName<platform::AnimatorController>(name);
}

void ResMgr::ReleaseMesh(std::string_view name) {
  ReleaseByName<platform::Mesh>(name);
}

void ResMgr::ReleaseTuningData(std::string_view name) {
  ReleaseByName<platform::TuningData>(name);
}

// Differs from its siblings: the entry leaves the cache, but the object template is not handed to
// platform::UnloadAsset.
void ResMgr::ReleaseGameObject(std::string_view name) {
  LoadedSAssets::UnloadAsset<platform::ObjectTemplate>(std::string(name));
}

}  // namespace zt::resources
