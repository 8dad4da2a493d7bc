/*
 * Records the calls in the trace and passes the check straight on to the gotoGame hook.
 */
#include "update/game_version.hpp"

#include "platform/core/call_trace.hpp"
#include "update/hooks.hpp"

namespace zt::update {

std::string GameVersion::Country;

void GameVersion::CheckUpdate() {
  platform::Trace().Record("update", "GameVersion.CheckUpdate", Country);
  // Calling an empty std::function would throw, so without a hook the check ends here.
  if (Hooks().gotoGame) Hooks().gotoGame();
}

void GameVersion::ResetTrackState() {
  platform::Trace().Record("update", "GameVersion.ResetTrackState");
}

}  // namespace zt::update
