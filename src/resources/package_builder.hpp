#pragma once
// The package build: from the content's assets, scripts and packing rules, the files of an
// application package as the runtime reads them:
//   version.txt, stage and any extra files at the root;
//   Bundles/<platform>/<hashed name>: every content bundle, named by the same packing-rule code
//     the runtime uses, each file starting with the prefix of Util.Offset(hashed name) bytes;
//   Bundles/<platform>/confs_<hash>: the text assets "bundle" (the rules) and "filetobundle"
//     (script path -> path whose first segment names the script bundle "ldt/<segment>");
//   Bundles/<platform>/ldt/<segment>_<hash>: scripts as text assets named MD5Path(script path);
//   Bundles/<platform>/<platform>_<version>: the manifest bundle (unhashed);
//   Lua/<name>: script archives, zipped and stored through the inverse of "strip";
//   Bundles/<platform>/version_list: gzip of "name=md5=size" lines for every file under Bundles/
//     and Lua/.
// Hashed names are the plain name + "_" + the MD5 of the bundle data. The rules always end in a
// catch-all rule for the whole resource root (LastDir, MD5 names), so no asset is named by the
// runtime's default rule, whose directory keeps capitals.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset.hpp"
#include "resources/bundle_rules.hpp"

namespace zt::resources {

// One asset of the content.
struct SourceAsset {
  std::string path;                              // below Assets/BundleResources, e.g. "ui/main/bg.png"
  std::shared_ptr<const platform::Asset> asset;  // the asset, or
  std::optional<std::string> png;                // a texture kept as this PNG (named by the file)
  std::vector<std::string> references;           // asset paths it uses; their bundles are dependencies
};

enum class PrefixFill {
  NameBytes,  // Util.NameBytes of the bundle's name, as a device package has
  Filler,     // other bytes of the same length: the loader must skip them unread
};

struct PackageSpec {
  std::string platformName = "Android";
  std::string version = "1.0.0";
  std::optional<std::string> stage;
  std::vector<BundleRuleItem> rules;
  std::vector<SourceAsset> assets;
  std::map<std::string, std::string> scripts;  // script path with ".lua" -> source
  std::map<std::string, std::string> files;    // extra package files by relative path
  // "Lua/" + key -> the archive's entries (name -> bytes).
  std::map<std::string, std::map<std::string, std::string>> archives;
  PrefixFill prefix = PrefixFill::NameBytes;
  std::string versionListName = "version_list";
};

struct BuiltBundle {
  std::string plainName;
  std::string hashedName;
  std::string file;  // relative to the package root
  std::int32_t offset = 0;
  std::vector<std::string> assets;        // stored asset paths
  std::vector<std::string> dependencies;  // direct, hashed names
};

struct PackageTree {
  std::map<std::string, std::string> files;         // relative path -> content
  std::vector<BuiltBundle> bundles;                 // content, confs and script bundles, then the manifest
  std::map<std::string, std::string> assetBundles;  // lower-case asset path -> plain bundle name
  std::vector<BundleRuleItem> rules;                // as written into "bundle"
  std::string platformName;
  std::string manifestBundle;  // "<platform>_<version>"

  const BuiltBundle* FindBundle(std::string_view plainName) const;
  // "Bundles/<platform>/"
  std::string BundlesFolder() const { return "Bundles/" + platformName + "/"; }
};

// Throws ResourceError for content that cannot be packed (two assets on one path, a reference to
// an asset that is not in the content, an invalid rule).
PackageTree BuildPackage(const PackageSpec& packageSpec);

// The package as a folder (each file written through a temporary name) or as an APK-like zip
// with every file under "assets/", stored.
void WritePackageFolder(const PackageTree& tree, const std::filesystem::path& folder);
void WritePackageApk(const PackageTree& tree, const std::filesystem::path& apk);

// The version list text ("name=md5=size\n" per file) of the files under Bundles/ and Lua/.
std::string VersionListText(const std::map<std::string, std::string>& files, std::string_view skip = {});

// Every file below <project>/Assets/BundleResources as an asset, except the build-time folder
// "confs/" and ".meta" files. By extension: .png a texture; .mat, .prefab and .spriteatlas JSON
// descriptions (a "refs" list names the asset paths they use); .anim, .controller and .asset
// opaque engine data; anything else a text asset.
std::vector<SourceAsset> ReadSourceTree(const std::filesystem::path& project);
// Every .lua file below `folder`, keyed by its lower-case path.
std::map<std::string, std::string> ReadScripts(const std::filesystem::path& folder);
// Every file below `folder`, keyed by its "/"-separated path.
std::map<std::string, std::string> ReadFolderFiles(const std::filesystem::path& folder);

}  // namespace zt::resources
