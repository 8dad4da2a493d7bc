#pragma once
// The UI toolkit's stage: the engine object behind the root, with the per-frame driver (the
// stage's update and late update, and the tween manager's advance). Its static restart flag makes
// the toolkit's display objects and the driver inert while the game tears itself down and
// rebuilds.
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace zt::platform {

class Stage {
 public:
  static bool IsRestart();
  // Recorded in the trace.
  static void SetIsRestart(bool restarting);

  // Creates the stage's engine object (kept across scene loads), the root's below it and the
  // per-frame driver, unless a stage of the current engine exists (recorded in the trace).
  static void Instantiate();
  // Disposes every object on the root and destroys the stage's engine objects; the next
  // Instantiate makes a new stage (recorded in the trace).
  static void Dispose();
  static bool Exists();
  // Counts the stages made in this process, so callers can tell a new stage from the old one.
  static int Generation();

  // The stage's engine object, or an empty handle.
  static Handle<GameObject> gameObject();
  // Late updates the driver ran, for per-frame checks.
  static long LateUpdateCount();
};

}  // namespace zt::platform
