#pragma once
// The boot layer's calls into the resource manager, in one place: the path roots, the file search
// strategy, the manifest preload, sprite atlases, object templates and the timed bundle release.
// Each call is recorded in the call trace (layer "boot") and then runs the installed
// function, by default the resource manager's. Tests install fakes.
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/texture.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::boot {

struct ResourceAccess {
  // KResourceModule.Instance with simulation off: builds the path roots.
  std::function<void()> createResourceRoots;
  // ResMgr.SetFileSearchStrategy.
  std::function<void()> setFileSearchStrategy;
  // ResMgr.PreloadManifest.
  std::function<void()> preloadManifest;
  // ResMgr.GetAsset for a sprite atlas: (asset path, extension).
  std::function<std::shared_ptr<platform::SpriteAtlas>(const std::string& path, const std::string& extension)>
      getSpriteAtlas;
  // ResMgr.Instantiate: a new scene object from the object template of that name.
  std::function<platform::Handle<platform::GameObject>(const std::string& templateName)> instantiatePrefab;
  // ResMgr.RealeaseBundleHandle: the timed bundle release pass at this clock value.
  std::function<void(double currentTime)> realeaseBundleHandle;
};

ResourceAccess& Resources();
void RestoreDefaultResources();

// The calls, each recorded in the trace first.
void CreateResourceRoots();
void SetFileSearchStrategy();
void PreloadManifest();
std::shared_ptr<platform::SpriteAtlas> GetSpriteAtlas(const std::string& path, const std::string& extension);
platform::Handle<platform::GameObject> InstantiatePrefab(const std::string& templateName);
void RealeaseBundleHandle(double currentTime);

}  // namespace zt::boot
