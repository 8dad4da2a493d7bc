// The content flows the version check starts on the boot component (hot_update_flows.hpp).
#include "update/check/game_version.hpp"
#include "update/versions/hot_update_flows.hpp"

namespace zt::update {

platform::Routine GameVersion::hotUpdate() {
  return HotUpdateFlows::Reported(HotUpdateFlows::HotUpdate());
}

platform::Routine GameVersion::preUpdate() {
  return HotUpdateFlows::Reported(HotUpdateFlows::PreUpdate());
}

}  // namespace zt::update
