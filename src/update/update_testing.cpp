#include "update/update_testing.hpp"

#include "update/game_version.hpp"
#include "update/gate_config.hpp"
#include "update/hooks.hpp"
#include "update/hu_loading.hpp"
#include "update/loading_tips.hpp"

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
