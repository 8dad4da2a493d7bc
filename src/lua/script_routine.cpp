/*
 * Hands the stored routine to a host component, at most once.
 */
#include "lua/script_routine.hpp"

namespace zt::lua {

void ScriptRoutine::Start(platform::Component& host) {
  if (started_) throw std::logic_error("this routine has been started already");
  // Set before StartRoutine, whose first step may already call Start again.
  started_ = true;
  handle_ = host.StartRoutine(std::move(routine_));
}

}  // namespace zt::lua
