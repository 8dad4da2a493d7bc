/*
 * Chooses between the document folder and the package as the source of files, loads the manifest
 * bundle into the catalogue, and opens asset bundles at their byte offset. SetFileSearchStrategy
 * compares the local and package stage and version and leaves its verdict in the shared flag
 * KResourceModule::UseDocFiles. PreloadManifest loads through LoadBundleFromFile; if that yields
 * nothing, it cleans the hot update status, reruns the strategy and tries once more under a
 * freshly built name. LoadBundleFromFile has three routes: direct read, plain file candidates
 * tried by opening them, and a resolved full path.
 */
#include <array>
#include <filesystem>

#include "logging/log.hpp"
#include "platform/assets/bundle_source.hpp"
#include "platform/engine/application.hpp"
#include "resources/damaged_bundles.hpp"
#include "resources/errors.hpp"
#include "resources/hooks.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_paths.hpp"
#include "util/bundle_offset.hpp"
#include "util/k_frame_extensions.hpp"

namespace zt::resources {
namespace {

using logging::Log;

// Only an absent file throws. A file that exists but is empty passes through as empty text, so
// callers must be ready for that.
std::string Utf8Text(const std::optional<util::Bytes>& bytes, std::string_view what) {
  if (!bytes)
    throw ResourceError(std::string(what) + " is neither in the document folder nor in the package");
  return util::ToText(*bytes);
}

// Built anew on each call because the local version is part of it, and PreloadManifest relies on
// that after a cleanup.
std::string ManifestName() {
  return KResourceModule::BuildPlatformName() + "_" + Hooks().getLocalVersion();
}

// The first three dotted parts as numbers; absent parts are 0.
std::array<std::int32_t, 3> VersionParts(std::string_view text) {
  std::array<std::int32_t, 3> parts{0, 0, 0};
  std::size_t start = 0;
  for (std::size_t i = 0; i < parts.size() && start <= text.size(); ++i) {
    std::size_t dot = text.find('.', start);
    std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    parts[i] = util::ToInt32(part);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

// The engine opens "jar:" paths inside the APK. A package that is an unpacked folder (the assets
// root itself, as the Java helper serves it) has no zip to open, so its files are read directly.
std::string EngineBundlePath(const std::string& fullPath) {
  auto jar = platform::ParseJarPath(fullPath);
  std::error_code error;
  constexpr std::string_view kAssets = "assets/";
  // With the archive folder "/data/pkg" and the entry "assets/ui/a", the result is
  // "/data/pkg/ui/a". A real APK is not a directory, so its jar path goes back unchanged; the
  // error_code overload keeps a failed check from throwing.
  if (!jar || !std::filesystem::is_directory(jar->archive, error) || !jar->entry.starts_with(kAssets))
    return fullPath;
  return (std::filesystem::path(jar->archive) / jar->entry.substr(kAssets.size())).string();
}

}  // namespace

// Must run before lookups that depend on UseDocFiles. The stage and version reads throw when the
// local copy is absent, in which case the flag keeps its former value.
void ResMgr::SetFileSearchStrategy() {
  std::optional<std::string> fullPath;
  if (KResourceModule::GetResourceFullPath(std::string(VersionFileName), false, fullPath, true) ==
      GetResourceFullPathType::InApp) {
    KResourceModule::UseDocFiles = false;
    Log::Info("只有内部文件, UseDocFiles: false");
    return;
  }
  const std::string localStage = GetLocalStage();
  const std::string packageStage = GetPackageStage();
  const std::string localVersion = GetLocalVersion();
  const std::string packageVersion = GetPackageVersion();
  // Documents win only with the same stage and a strictly higher version: 1.10.0 beats 1.9.0
  // because 10 > 9 as numbers. Equal versions, or a different stage with any version, select the
  // package.
  if (localStage == packageStage && IsBiggerThan(localVersion, packageVersion)) {
    KResourceModule::UseDocFiles = true;
    Log::Info("外部版本大, UseDocFiles: true");
  } else {
    KResourceModule::UseDocFiles = false;
    Log::Info("外部版本小, UseDocFiles: false");
  }
}

bool ResMgr::IsBiggerThan(std::string_view self, std::string_view other) {
  const auto a = VersionParts(self);
  const auto b = VersionParts(other);
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return a[i] > b[i];
  return false;
}

void ResMgr::PreloadManifest() {
  // Alive() lets a manifest bundle that has since been unloaded be loaded again. In direct-read
  // mode this returns with the catalogue untouched, so no manifest is set here.
  if ((catalogue.mainAssetBundle && catalogue.mainAssetBundle->Alive()) || IsReadDirect()) return;
  std::string name = ManifestName();
  auto bundle = LoadBundleFromFile(name, false);
  if (!bundle) {
    // The order matters: the strategy has to see the state after the cleanup, and the name has to
    // be rebuilt after both, since the local version may now read differently.
    Hooks().cleanHotUpdateStatus();
    SetFileSearchStrategy();
    name = ManifestName();
    bundle = LoadBundleFromFile(name, false);
  }
  if (!bundle) {
    const std::string relPath = KResourceModule::BundlesPathRelative() + name;
    std::optional<std::string> fullPath;
    auto type = KResourceModule::GetResourceFullPath(relPath, false, fullPath, false);
    Hooks().lossTrackAddEvent("PreloadManifest", "PreloadManifest",
                              "path: " + relPath + ", fullPath: " + fullPath.value_or("") +
                                  ", pathType: " + std::string(TypeName(type)));
    throw ResourceError("PreloadManifest: the manifest bundle " + relPath + " cannot be loaded");
  }
  auto manifest = bundle->LoadAsset<platform::AssetBundleManifest>(ManifestAssetName);
  if (!manifest) {
    // Kept loaded, the bundle would make every later preload a no-op without a manifest.
    bundle->Unload(true);
    throw ResourceError("PreloadManifest: the manifest bundle " + name + " holds no " +
                        std::string(ManifestAssetName));
  }
  // The catalogue is written only once both the bundle and its manifest are in hand, so a throw
  // above leaves the earlier entries in place.
  catalogue.mainAssetBundle = bundle;
  catalogue.manifest = manifest;
  // Maps the name without its hash to the full hashed name. The separate hash output is not needed
  // here, and if two entries share a plain name the later one wins.
  for (const auto& hashed : manifest->GetAllAssetBundles()) {
    std::string hash;
    catalogue.nameAndHash[GetBundleNameAndHash(hashed, hash)] = hashed;
  }
}

std::string ResMgr::GetBundleNameAndHash(std::string_view name, std::string& hash) {
  return SplitBundleNameAndHash(name, hash);
}

std::string ResMgr::GetHashBundleName(std::string_view bundleName) {
  return std::string(HashedBundleName(bundleName));
}

std::shared_ptr<platform::AssetBundle> ResMgr::LoadBundleFromFile(std::string_view relPath,
                                                                  bool containDocFiles) {
  // Both the offset and the path come from this hashed name, so a caller may pass a plain name and
  // still reach the right file and start position.
  const std::string_view name = HashedBundleName(relPath);
  const auto offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(util::BundleOffset::Offset(name)));
  const std::string path = JoinPath(KResourceModule::BundlesPathRelative(), name);
  const auto logMissing = [name] {
    Log::Error("LoadBundleFromFile failed, file not exists!, relPath: {0}", name);
  };
  if (IsReadDirect()) {
    if (!StaysBelowRoot(name)) {
      LogOutsideRoot(name);
      logMissing();
      return nullptr;
    }
    const auto fullPath = std::filesystem::path(platform::Application::StreamingAssetsPath()) / path;
    return platform::AssetBundle::LoadFromFile(fullPath.string(), 0, offset);
  }
  std::optional<std::string> documentPath;
  std::string packagePath;
  if (KResourceModule::PlainFileCandidates(path, containDocFiles, documentPath, packagePath)) {
    // The open tells whether a file is there, without a separate check first.
    bool missing = true;
    if (documentPath) {
      bool damaged = false;
      auto bundle = platform::AssetBundle::LoadFromFileIfPresent(*documentPath, 0, offset, missing, &damaged);
      if (damaged) SetAsideDamagedDocumentBundle(*documentPath, path);
      // Present but unloadable also ends here, with a null bundle: the package copy is not tried
      // in the same call. Only a missing document file falls through to the package.
      if (!missing) return bundle;
    }
    auto bundle = platform::AssetBundle::LoadFromFileIfPresent(packagePath, 0, offset, missing);
    if (!missing) return bundle;
    KResourceModule::LogNotFound(path);
    logMissing();
    return nullptr;
  }
  std::optional<std::string> found;
  const auto where = KResourceModule::GetResourceFullPath(path, false, found, containDocFiles);
  if (where == GetResourceFullPathType::Invalid) {
    logMissing();
    return nullptr;
  }
  bool damaged = false;
  auto bundle = platform::AssetBundle::LoadFromFile(EngineBundlePath(*found), 0, offset, &damaged);
  // Only a document copy is set aside; a damaged package copy is simply returned as whatever the
  // load gave.
  if (damaged && where == GetResourceFullPathType::InDocument) SetAsideDamagedDocumentBundle(*found, path);
  return bundle;
}

std::string ResMgr::GetLocalVersion() {
  return Utf8Text(LoadFileBytes(VersionFileName, true), VersionFileName);
}

std::string ResMgr::GetLocalStage() {
  return Utf8Text(LoadFileBytes(StageFileName, true), StageFileName);
}

// Reads the package copy alone, whatever UseDocFiles says, so that the strategy compares two
// independent sources.
std::string ResMgr::GetPackageVersion() {
  return util::ToText(LoadInAppFileBytes(VersionFileName));
}

std::string ResMgr::GetPackageStage() {
  return util::ToText(LoadInAppFileBytes(StageFileName));
}

}  // namespace zt::resources
