/*
 * Clears the static state of the update layer, holder by holder; state added to the layer later
 * needs its own reset here, or it carries over between tests.
 */
#include "update/update_testing.hpp"

#include "update/check/game_version.hpp"
#include "update/check/gate_config.hpp"
#include "update/hooks.hpp"
#include "update/loading/hu_loading.hpp"
#include "update/loading/loading_tips.hpp"

namespace zt::update {

void ResetUpdateState() {
  HULoading::ins.reset();
  HULoading::packageAdded = false;
  GateConfig::ResetForTests();
  GameVersion::ResetForTests();
  LoadingTip::ResetForTests();
  RestoreDefaultHooks();
}

}  // namespace zt::update
