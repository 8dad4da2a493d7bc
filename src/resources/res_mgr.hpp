#pragma once
// ResMgr: the resource manager singleton, the one path by which the framework and the scripts
// load packaged or downloaded content. It names bundles from the packing rules and the manifest,
// decides whether document copies override the package, preloads the manifest, finds bundle
// files (opened at their name-derived offset), loads bundles with their dependencies and counts
// their references, hands out typed assets, releases bundles on two timed schedules, looks up
// script sources, reads the protocol archive and switches the UI's string table. Main thread
// only; nothing here is locked.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/manifest.hpp"
#include "platform/assets/texture.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/n_texture.hpp"
#include "resources/bundle_cache.hpp"
#include "resources/bundle_catalogue.hpp"
#include "resources/bundle_rules.hpp"
#include "resources/name_map.hpp"
#include "resources/ref_info.hpp"
#include "resources/release_schedule.hpp"
#include "util/bytes.hpp"

namespace zt::resources {

class ResMgr : public std::enable_shared_from_this<ResMgr> {
 public:
  static constexpr std::string_view StageFileName = "stage";
  static constexpr std::string_view VersionFileName = "version.txt";
  static constexpr std::string_view ManifestAssetName = platform::AssetBundleManifest::kAssetName;

  // The single instance, made on first use; scripts may replace it.
  static std::shared_ptr<ResMgr> Instance();
  static void SetInstance(std::shared_ptr<ResMgr> instance);

  // ---- packing rules and bundle names ----
  // The "confs" bundle: loaded once (by its hashed name), kept until DisposeAll, not counted.
  // Null when it cannot be loaded (the loader has logged why).
  static std::shared_ptr<platform::AssetBundle> GetConfBundle();
  // The normalised rules, built once until DisposeAll.
  static const std::vector<BundleSetting>& GetBundleSetting();
  // The rule for a lower-case asset path.
  static BundleSetting GetBundlePackStrategy(std::string_view relPath);
  // The (hashed) name of the bundle that holds an asset path.
  std::string GetBundleName(std::string_view path) const;
  // The name of an asset inside its bundle: file name without extension, lower-cased.
  static std::string GetAssetName(std::string_view path);
  std::string pathToAbName(std::string_view path) const { return GetAssetName(path); }

  // ---- manifest and file search strategy ----
  // UseDocFiles = the document copy of "version.txt" exists, both stage texts are equal and the
  // document version is newer. ResourceError when no "version.txt" (or "stage") can be read.
  static void SetFileSearchStrategy();
  // Loads the manifest bundle <platform>_<local version> and fills the name map. When it cannot
  // be loaded, the hot-update state is cleared and the package's manifest is tried; when that
  // fails too, a funnel event and ResourceError. A manifest bundle without its manifest asset is a
  // ResourceError as well.
  static void PreloadManifest();
  static std::string GetBundleNameAndHash(std::string_view name, std::string& hash);
  // The manifest's hashed name of a plain bundle name (exact, case-sensitive), else the name.
  static std::string GetHashBundleName(std::string_view bundleName);
  // Finds Bundles/<platform>/<hashed name> (documents first when UseDocFiles or containDocFiles)
  // and loads it at Util.Offset(name). Null when it is not found ("LoadBundleFromFile failed,
  // file not exists!, relPath: ...") or cannot be read.
  static std::shared_ptr<platform::AssetBundle> LoadBundleFromFile(std::string_view relPath,
                                                                   bool containDocFiles);
  static std::string GetLocalVersion();
  static std::string GetLocalStage();
  static std::string GetPackageVersion();
  static std::string GetPackageStage();
  // Whether the dotted version `self` is greater than `other`, comparing main, sub and fix as
  // numbers; missing parts count as 0.
  static bool IsBiggerThan(std::string_view self, std::string_view other);

  static const std::shared_ptr<platform::AssetBundle>& MainAssetBundle() { return catalogue.mainAssetBundle; }
  static const std::shared_ptr<platform::AssetBundleManifest>& AssetBundleManifest() {
    return catalogue.manifest;
  }
  static const NameMap<std::string>& BundleNameAndHash() { return catalogue.nameAndHash; }

  // ---- plain files ----
  // True only in the editor with the simulate flag off: content is read from the project tree.
  static bool IsReadDirect();
  // The document copy (when UseDocFiles or containDocFiles) or the package copy; none when
  // neither exists.
  static std::optional<util::Bytes> LoadFileBytes(std::string_view relPath, bool containDocFiles);
  // The package copy; ResourceError "Not exist StreamingAssets path: ..." when missing.
  static util::Bytes LoadInAppFileBytes(std::string_view relPath);
  // Util.Unzip (gunzip, then UTF-8) of LoadFileBytes(relpath, false) / LoadInAppFileBytes.
  // ResourceError when the file is nowhere.
  static std::string LoadAndUnzipFile(std::string_view relpath);
  static std::string LoadAndUnzipInAppFile(std::string_view relpath);
  // The package copy of relPath written to DocumentPath + relPath (folders created, written
  // through a temporary name). PathOutsideRootError for a path that leaves the document folder.
  static void CopyFile(std::string_view relPath);
  // `content` written to DocumentPath + relPath, the same way.
  static void WriteDocFile(std::string_view relPath, util::ByteView content);
  // The full path of a file (document copy when UseDocFiles), or "".
  static std::string GetSteamingAssetPath(std::string_view filename);

  // ---- loaded bundles and their reference counts ----
  // Loads a bundle and the bundles it depends on; a live bundle in the table is returned as it
  // is. isDep: count the bundle once when this call reads its file. Null when the file cannot be
  // read; ResourceError when no manifest has been preloaded.
  static std::shared_ptr<platform::AssetBundle> LoadBundleSync(std::string_view relPath, bool isDep);
  // Loads the complete dependency list of a loaded bundle and counts each dependency once for
  // it (never twice for the same holder).
  static void loadDepsSync(std::string_view relativeUrl);
  // One more reference; `asset` (may be null) joins the record's Assets.
  static void RetainBundle(std::string_view relPath, const std::shared_ptr<ISAsset>& asset);
  // One reference less; at zero the bundle is unloaded. Without a record, or at zero, a debug
  // line and nothing else.
  static void ReleaseBundle(std::string_view relPath);
  // Gives back the counts that relPath holds on its dependencies.
  static void releaseDeps(std::string_view relPath);
  // Unloads a bundle at once, whatever its count: its asset records leave their caches (their
  // assets die), the record goes, the bundle is unloaded with its objects, every holder forgets
  // the counts it had on it, and it gives back the counts it held on its dependencies.
  static void UnloadBundle(std::string_view relPath);
  void UnloadBundleByName(std::string_view name);
  // Unloads only the file of a live bundle; the assets loaded from it stay usable, its table
  // entry, its record and the counts it holds stay.
  static void UnloadBundleSelf(std::string_view relPath);
  static void UnloadBundleOnlyRes(std::string_view relPath);
  static bool UnloadBundleSelfReturn(std::string_view relPath);
  void UnloadBundleSelfByName(std::string_view name);
  void UnloadBundleOnlyResByName(std::string_view name);
  bool UnloadBundleSelfByNameReturn(std::string_view name);
  // The loaded table by bundle name (bundles whose file alone was unloaded stay in it).
  static const BundleCache::LoadedView& GetLoadedBundlesDic() { return bundleCache.Loaded(); }
  static std::shared_ptr<platform::AssetBundle> GetRelPathBundle(std::string_view relPath);
  static bool GetRelPathBundleLoaded(std::string_view relPath);
  static const BundleCache::RefsView& BundleRefs() { return bundleCache.Refs(); }
  // The record of a bundle, null without one.
  static std::shared_ptr<RefInfo> GetRefInfo(std::string_view relPath);
  // The dependencies a bundle holds a count on, in the order they were counted.
  static std::vector<std::string> HeldDependencies(std::string_view relPath);
  // The teardown after an installed hot update: every table, cache and bundle is forgotten and
  // unloaded with its objects; the manifest, the "confs" bundle and the rules are dropped. The
  // name map and the timed schedules stay.
  static void DisposeAll();

  // ---- typed assets ----
  // The asset `name` (any case) of type T from its bundle, cached per type and counted: each
  // call that returns an asset counts one reference on it and one on its bundle. Null when the
  // bundle or the asset is missing. T is one of the cached types (ObjectTemplate, Texture2D,
  // Material, SpriteAtlas, Sprite, TextAsset, AudioClip, AnimationClip, AnimatorController, Mesh,
  // TuningData); `extension` takes no part in the lookup.
  template <class T>
  std::shared_ptr<T> GetAsset(std::string_view name, std::string_view extension);
  std::shared_ptr<platform::ObjectTemplate> GetPrefab(std::string_view prefabName);
  std::shared_ptr<platform::Material> GetMaterial(std::string_view materialName);
  std::shared_ptr<platform::AudioClip> GetAudioClip(std::string_view relPath);
  std::shared_ptr<platform::Texture2D> GetTexture2D(std::string_view relPath);
  std::shared_ptr<platform::Texture2D> LoadTextureSync(std::string_view relPath);
  std::optional<std::string> GetText(std::string_view relPath);
  std::optional<util::Bytes> LoadBytesFromBundle(std::string_view relPath);
  std::shared_ptr<platform::Sprite> GetSingleSprite(std::string_view sprite);
  std::shared_ptr<platform::SpriteAtlas> LoadSpriteAtlasSync(std::string_view atlasName);
  std::shared_ptr<platform::AnimatorController> GetAnimatorController(std::string_view resName);
  std::shared_ptr<platform::Mesh> GetMesh(std::string_view relPath);
  std::shared_ptr<platform::TuningData> GetTuningData(std::string_view relPath);
  // The sprite spriteName of the atlas atlasName, cached under atlasName + spriteName (letter
  // case kept, so scripts can pass the same key to ReleaseSprite) and counted on the atlas's
  // bundle. The first call also counts the atlas once. Null when the atlas or sprite is missing.
  std::shared_ptr<platform::Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
  // Routines that, when first resumed, call LoadSpriteAtlasSync, GetPrefab or GetMaterial with the
  // name and end: the asset is not handed out, the reference it took stays counted. Unstarted,
  // they load nothing. Each keeps this instance alive until it ends.
  platform::Routine LoadSpriteAtlas(std::string_view atlasName);
  platform::Routine LoadPrefab(std::string_view prefabName);
  platform::Routine LoadMaterial(std::string_view materialName);
  // ---- image textures, screen capture, file search ----
  // A routine that downloads the image at url once per key (userId) into urlTextureList. A key
  // present already ends it at once. A request that fails, or a body that is no image, stores
  // nothing and logs a warning, so a later run downloads again. Two runs for one key that
  // overlap: the second to complete fails with a duplicate-key ResourceError. The request gives
  // up below imageLowSpeedBytesPerSecond for imageLowSpeedSeconds.
  platform::Routine DownloadImage(std::string_view userId, std::string_view url);
  // The downloaded image of key; ResourceError naming the key when there is none.
  std::shared_ptr<platform::NTexture> GetImage(std::string_view key) const;
  // The texture decoded from the image file at fullPath, cached by path for the process. A
  // missing or empty file gives none; one that does not decode gives none with the engine log
  // line "图片尚未加载" and is tried again by the next call.
  std::shared_ptr<platform::Texture2D> GetTexture2DByFullPath(std::string_view fullPath);
  // A routine that, at the end of the frame, captures the screen into an RGB24 texture without
  // mipmaps and makes it `temp`. Earlier captures are left alone.
  platform::Routine ScreenShootToTex2d();
  const std::shared_ptr<platform::Texture2D>& GetScreenShot() const { return temp; }
  // dir/resName when that file exists; else the first folder named resName, or file found the
  // same way, below dir, subfolders in ordinal name order. Symbolic links to folders match by
  // name but are not entered. Logs an error for a missing dir and for each level that found
  // nothing; none then.
  static std::optional<std::string> GetLinkMultiplePath(std::string_view dir, std::string_view resName);

  using UrlTextures = std::map<std::string, std::shared_ptr<platform::NTexture>>;
  // Created by the first download; entries are never removed by the manager.
  static inline std::optional<UrlTextures> urlTextureList;
  using FileTextures = std::map<std::string, std::shared_ptr<platform::Texture2D>>;
  // Created by the first GetTexture2DByFullPath; never emptied.
  static inline std::optional<FileTextures> avatarFile;
  std::shared_ptr<platform::Texture2D> temp;
  long imageLowSpeedBytesPerSecond = 1024;
  long imageLowSpeedSeconds = 30;

  // A new scene object built from the object template; each call counts one more reference on
  // the template. ResourceError when there is no such template.
  platform::Handle<platform::GameObject> Instantiate(std::string_view prefabName);
  // One reference less on a cached asset (LoadedSAssets::Release).
  template <class T>
  bool Release(const std::shared_ptr<T>& obj);
  // The cache entry of that exact key (no lower-casing) removed at once, its counts given back;
  // the asset is unloaded when it is still live. ReleaseGameObject keeps the template itself.
  void ReleaseTexture2D(std::string_view name);
  void ReleaseMaterial(std::string_view name);
  void ReleaseSpriteAtlas(std::string_view name);
  void ReleaseSprite(std::string_view name);
  void ReleaseTextAsset(std::string_view name);
  void ReleaseAudioClip(std::string_view name);
  void ReleaseAnimation(std::string_view name);
  void ReleaseRuntimeAnimatorController(std::string_view name);
  void ReleaseGameObject(std::string_view name);
  void ReleaseMesh(std::string_view name);
  void ReleaseTuningData(std::string_view name);

  // ---- timed release ----
  // Two schedules on the Lua-driven components' release clock (Hooks().releaseClock): full
  // release (UnloadBundle) and file-only release (UnloadBundleSelf), each bundle name to its
  // expiry, defeatIntervalTime after scheduling.
  void AddBundleReleaseMapByRelPath(std::string_view relPath);
  void AddBundleSelfReleaseMapByRelPath(std::string_view relPath);
  void RemoveBundleReleaseMapByRelPath(std::string_view relPath);
  void RemoveBundleSelfReleaseMapByRelPath(std::string_view relPath);
  void AddBundleReleaseMapByName(std::string_view name);
  void AddBundleSelfReleaseMapByName(std::string_view name);
  void RemoveBundleReleaseMapByName(std::string_view name);
  void RemoveBundleSelfReleaseMapByName(std::string_view name);
  // Acts on every entry whose expiry is strictly below currentTime: full releases first (they
  // leave both schedules), then file-only releases.
  void RealeaseBundleHandle(double currentTime);

  ReleaseSchedule bundleReleaseMap;
  ReleaseSchedule bundleSelfReleaseMap;
  std::vector<std::string> tempList;  // the expired names of one pass; empty between calls
  std::int32_t defeatIntervalTime = 20;
  std::int32_t width = 150;
  std::int32_t height = 150;

  // ---- script sources, protocol archive, string table ----
  // The source of a script (lower-case path with ".lua", "net/network.lua") from its script
  // bundle "ldt/<first segment of its map value>", where it is the text asset MD5Path(path).
  // Empty, with the error line "Lua not found: <path>" (none for "xlua.util.lua"), when it is
  // not in the script map or not in its bundle.
  static util::Bytes GetLuaFile(std::string_view relPath);
  // Reads the script archive "Lua/" + relPath (document copy first) through Util.Strip as a
  // zip; the entry that is "Lua/gen/net/protocol.pb" under `prefix` becomes pbFile. Nothing
  // happens when the archive is nowhere; a read or archive error is raised.
  static void doPreloadLua(std::string_view prefix, std::string_view relPath);
  static const std::optional<util::Bytes>& GetPbFile() { return pbFile; }
  // Base64 `content` written to DocumentPath + "Lua/clientNet.zip" (through a temporary name).
  // Text that is not Base64 raises and writes nothing.
  void UpdateNet(std::string_view content);
  // I18nList emptied, then ChangeLanguage("i18n/i18n_" + language).
  void SetLanguage(std::string_view language);
  // The string-table XML for `path` (from I18nList, else the text asset `path`) becomes the UI
  // toolkit's source of translated strings. A missing asset is an error line and changes
  // nothing; XML that does not parse raises platform::StringTableError.
  void ChangeLanguage(std::string_view path);

  static inline std::optional<util::Bytes> pbFile;
  static inline std::map<std::string, std::string> I18nList;

  // Back to a fresh process (tests): every static table, cache and kept bundle is forgotten.
  static void ResetForTests();

 protected:
  // The packing rules, the manifest and the name map.
  static inline BundleCatalogue catalogue;
  // GetHashBundleName without a copy: a view of the table's value or of `bundleName` itself.
  static std::string_view HashedBundleName(std::string_view bundleName) {
    return catalogue.Hashed(bundleName);
  }

  // The reference counts balance. A bundle's RefCount is the sum of
  //   - one count from each loaded bundle whose complete dependency list names it, taken when
  //     that holder's file is first loaded (whether the dependency was loaded already or not)
  //     and given back when the holder is unloaded, whatever unloads it: its count reaching 0,
  //     UnloadBundle, a timed full release, DisposeAll. A holder's record lists the
  //     dependencies it counts on; a holder whose file is only file-unloaded keeps its counts
  //     and takes none again when its file is read again;
  //   - one count per reference that a typed cache counted on one of its assets, given back when
  //     that reference is released (Release, UnloadAsset, the release-by-name functions);
  //   - the counts that scripts take with RetainBundle and give back with ReleaseBundle.
  // A bundle is unloaded by counting only when nothing holds it. A forced unload (UnloadBundle,
  // timed full release, DisposeAll) drops the record and the counts on it; the assets that
  // scripts still hold are dead objects then, never dangling ones.
  // One record per bundle: the loaded bundle, its reference record, the dependencies it holds.
  static inline BundleCache bundleCache;

 private:
  // LoadBundleSync, handing back the bundle's record as well, so the caller counts on it without
  // looking the name up again. The entry is null when a record went during the load.
  struct LoadedBundle {
    std::shared_ptr<platform::AssetBundle> bundle;
    BundleCache::Entry* entry = nullptr;
  };
  static LoadedBundle loadBundle(std::string_view relPath, bool isDep);
  // loadDepsSync; `holder` is the holder's record when the caller has it.
  static void loadDeps(std::string_view relativeUrl, BundleCache::Entry* holder);
  static void retainBundle(BundleCache::Entry& entry, const std::shared_ptr<ISAsset>& asset);
};

}  // namespace zt::resources
