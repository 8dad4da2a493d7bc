#include "logging/log.hpp"
#include "platform/engine/application.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {

bool ResMgr::IsReadDirect() {
  return platform::Application::IsEditor() && !KResourceModule::GetIsSimulateHotUpdate();
}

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

}  // namespace zt::resources
