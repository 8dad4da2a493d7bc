#pragma once
// ResMgr: the resource manager singleton, the one path by which the framework and the scripts
// load packaged or downloaded content. This part of it names bundles from the packing rules and
// the manifest, decides whether document copies override the package, preloads the manifest,
// finds bundle files (opened at their name-derived offset) and reads plain files.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/manifest.hpp"
#include "resources/bundle_rules.hpp"
#include "util/bytes.hpp"

namespace zt::resources {

class ResMgr {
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

  static const std::shared_ptr<platform::AssetBundle>& MainAssetBundle() { return _mainAssetBundle; }
  static const std::shared_ptr<platform::AssetBundleManifest>& AssetBundleManifest() {
    return _assetBundleManifest;
  }
  static const std::map<std::string, std::string>& BundleNameAndHash() { return bundleNameAndHash; }

  // ---- plain files ----
  // True only in the editor with the simulate flag off: content is read from the project tree.
  static bool IsReadDirect();
  // The document copy (when UseDocFiles or containDocFiles) or the package copy; none when
  // neither exists.
  static std::optional<util::Bytes> LoadFileBytes(std::string_view relPath, bool containDocFiles);
  // The package copy; ResourceError "Not exist StreamingAssets path: ..." when missing.
  static util::Bytes LoadInAppFileBytes(std::string_view relPath);

  // Back to a fresh process (tests): every static table, cache and kept bundle is forgotten.
  static void ResetForTests();

 protected:
  static inline std::optional<std::vector<BundleSetting>> bundleSettings;
  static inline std::shared_ptr<platform::AssetBundle> ConfBundle;
  static inline std::shared_ptr<platform::AssetBundle> _mainAssetBundle;
  static inline std::shared_ptr<platform::AssetBundleManifest> _assetBundleManifest;
  // Plain bundle name -> the manifest's hashed name; filled by PreloadManifest, never cleared.
  static inline std::map<std::string, std::string> bundleNameAndHash;
};

}  // namespace zt::resources
