/*
 * Reads whole files from the document folder or the package and writes files into the document
 * folder. LoadFileBytes picks the source: a streaming assets read when IsReadDirect is true,
 * otherwise the place that GetResourceFullPath reports. The unzip methods pass the bytes on to
 * Util::Unzip, and the two writers take their target from DocumentPathForWrite.
 */
#include "logging/log.hpp"
#include "platform/engine/application.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_paths.hpp"
#include "util/util.hpp"

namespace zt::resources {

// True in the editor while hot update is not simulated. Bundle, manifest and script loading branch
// on it too, so a change here moves all of them.
bool ResMgr::IsReadDirect() {
  return platform::Application::IsEditor() && !KResourceModule::GetIsSimulateHotUpdate();
}

// An empty optional means that the lookup found the file in neither place; LoadAndUnzipFile and
// Utf8Text turn that into a ResourceError.
std::optional<util::Bytes> ResMgr::LoadFileBytes(std::string_view relPath, bool containDocFiles) {
  const std::string path(relPath);
  if (IsReadDirect()) return KResourceModule::LoadSyncFromStreamingAssets(path);
  logging::Log::Debug("relPath: {0}", path);
  std::optional<std::string> fullPath;
  switch (KResourceModule::GetResourceFullPath(path, false, fullPath, containDocFiles)) {
    case GetResourceFullPathType::InDocument:
      logging::Log::Debug("fullPath: {0}", *fullPath);
      return KResourceModule::ReadAllBytes(*fullPath);
    case GetResourceFullPathType::InApp:
      return KResourceModule::LoadSyncFromStreamingAssets(path);
    case GetResourceFullPathType::Invalid:
      break;
  }
  return std::nullopt;
}

util::Bytes ResMgr::LoadInAppFileBytes(std::string_view relPath) {
  return KResourceModule::LoadSyncFromStreamingAssets(std::string(relPath));
}

std::string ResMgr::LoadAndUnzipFile(std::string_view relpath) {
  auto bytes = LoadFileBytes(relpath, false);
  if (!bytes)
    throw ResourceError("LoadAndUnzipFile: " + std::string(relpath) +
                        " is neither in the document folder nor in the package");
  return util::Util::Unzip(*bytes);
}

std::string ResMgr::LoadAndUnzipInAppFile(std::string_view relpath) {
  return util::Util::Unzip(LoadInAppFileBytes(relpath));
}

void ResMgr::CopyFile(std::string_view relPath) {
  const std::string target = DocumentPathForWrite(relPath, "CopyFile");
  const util::Bytes bytes = LoadInAppFileBytes(relPath);
  logging::Log::Debug("copyFile: {0} -> {1}", std::string(relPath), target);
  util::Util::WriteFile(target, bytes, false);
}

void ResMgr::WriteDocFile(std::string_view relPath, util::ByteView content) {
  util::Util::WriteFile(DocumentPathForWrite(relPath, "WriteDocFile"), content, false);
}

std::string ResMgr::GetSteamingAssetPath(std::string_view filename) {
  return KResourceModule::GetResourceFullPath(std::string(filename));
}

}  // namespace zt::resources
