// The content flows the version check starts on the boot component. Downloading is not built
// yet: each flow says so and leaves the start-up at the loading view.
#include "logging/log.hpp"
#include "update/game_version.hpp"

namespace zt::update {
namespace {

std::string TargetText() {
  return GameVersion::RemoteVersion ? GameVersion::RemoteVersion->String : std::string("0.0.0");
}

}  // namespace

platform::Routine GameVersion::hotUpdate() {
  logging::Log::Warning("GameVersion.hotUpdate: no downloader yet; staying at the loading view (target {0})",
                        TargetText());
  co_return;
}

platform::Routine GameVersion::preUpdate() {
  logging::Log::Warning("GameVersion.preUpdate: no downloader yet; staying at the loading view (target {0})",
                        TargetText());
  co_return;
}

}  // namespace zt::update
