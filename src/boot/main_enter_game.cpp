// Entering the game, and the hand-over to the restart after a hot update.
#include "boot/boot_trace.hpp"
#include "boot/lua_game.hpp"
#include "boot/main.hpp"
#include "logging/log.hpp"
#include "platform/core/log_console.hpp"
#include "ui/custom_gloader.hpp"
#include "update/check/game_version.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/loading/hu_loading.hpp"

namespace zt::boot {

void Main::GotoGame() {
  RecordStep("LossTrack.Add", "prepare_first_launch_begin=1");
  update::LossTrack::Add(update::LossReason::prepare_first_launch_begin, "1");
  platform::Console().Log("gotoGame!!!!!!");
  ui::CustomGLoader::Install();
  // Adding LuaGame runs the Lua entry module at once; a second GotoGame must not run it again.
  if (!GetComponent<LuaGame>()) AddComponent<LuaGame>();
  RecordStep("HULoading.Close");
  update::HULoading::packageAdded = false;
  update::HULoading::Close();
  RecordStep("LossTrack.Add", "prepare_first_launch_end=1");
  update::LossTrack::Add(update::LossReason::prepare_first_launch_end, "1");
  RecordStep("GameVersion.ResetTrackState");
  update::GameVersion::ResetTrackState();
}

void Main::FinishHotUpdate() {
  logging::Log::Warning("FinishHotUpdate1111111111111111111111111111111111111111111111111");
  isFinishHotUpdate = true;
  Invoke("doFinishHotUpdate", 0.1);
}

}  // namespace zt::boot
