#pragma once
// A routine made by a bound function and not started yet. Scripts hand it to a component of
// their choice (Lua: component:StartCoroutine(r)), which runs it once.
#include <stdexcept>

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace zt::lua {

class ScriptRoutine {
 public:
  explicit ScriptRoutine(platform::Routine routine) : routine_(std::move(routine)) {}

  // Starts it on `host`; its first step runs inside this call. A second start throws
  // std::logic_error: the routine's body has been handed to the first host.
  void Start(platform::Component& host);
  // Ends it when `host` is the component running it; otherwise nothing happens.
  void Stop(platform::Component& host) const { host.StopRoutine(handle_); }
  bool Running() const { return handle_.Running(); }
  bool Started() const { return started_; }

 private:
  platform::Routine routine_;
  platform::RoutineHandle handle_;
  bool started_ = false;
};

}  // namespace zt::lua
