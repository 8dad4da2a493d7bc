#pragma once
// The UI toolkit's stage: the one object behind every display object. Its static restart flag
// makes the toolkit's display objects inert while the game tears itself down and rebuilds.
namespace zt::platform {

class Stage {
 public:
  static bool IsRestart();
  // Recorded in the trace.
  static void SetIsRestart(bool restarting);

  // Creates the stage if it does not exist (recorded in the trace).
  static void Instantiate();
  // Drops the stage and disposes every object on the root; the next Instantiate makes a new one
  // (recorded in the trace).
  static void Dispose();
  static bool Exists();
  // Counts the stages made in this process, so callers can tell a new stage from the old one.
  static int Generation();
};

}  // namespace zt::platform
