#pragma once
// Calls of the resource layer into layers above it (the version check and its funnel, the
// Lua-driven components' release clock). The layers above install their own when they start;
// tests install fakes. The defaults are harmless.
#include <functional>
#include <string>

namespace zt::resources {

struct ResourceHooks {
  // The installed content version's text (Version.GetLocalVersion). Default: "version.txt"
  // through ResMgr::LoadFileBytes(path, false), trimmed; "0.0.0" when there is none.
  std::function<std::string()> getLocalVersion;
  // Puts the package's version file back in place (GameVersion.CleanHotUpdateStatus).
  // Default: nothing.
  std::function<void()> cleanHotUpdateStatus;
  // A funnel event (LossTrack.AddEvent(step, name, value)). Default: nothing.
  std::function<void(const std::string& step, const std::string& name, const std::string& value)>
      lossTrackAddEvent;
  // The release clock of the timed bundle release (LuaBehaviour.currentTimer). Default: 0.
  std::function<double()> releaseClock;
  // Forgets the document version list's entry of a document file that was found damaged, so
  // the next update downloads it again (relPath as the list names it). Default: nothing.
  std::function<void(const std::string& relPath)> dropDocumentVersionEntry;
};

ResourceHooks& Hooks();
void RestoreDefaultHooks();

// The default getLocalVersion.
std::string ReadLocalVersionText();

}  // namespace zt::resources
