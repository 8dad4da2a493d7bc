/*
 * Keeps one process-wide stage state: whether a stage exists, how many were made, and a restart
 * flag that neither Instantiate nor Dispose touches.
 */
#include "platform/ui/stage.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/ui/g_root.hpp"

namespace zt::platform {
namespace {

struct StageState {
  bool isRestart = false;
  bool exists = false;
  // Grows only when Instantiate finds no stage, and is not reset by Dispose: Instantiate,
  // Instantiate, Dispose, Instantiate gives 2.
  int generation = 0;
};

StageState& State() {
  static StageState state;
  return state;
}

}  // namespace

bool Stage::IsRestart() {
  return State().isRestart;
}

void Stage::SetIsRestart(bool restarting) {
  Trace().Record("ui", "Stage.IsRestart", restarting ? "true" : "false");
  State().isRestart = restarting;
}

void Stage::Instantiate() {
  if (State().exists) return;
  Trace().Record("ui", "Stage.Instantiate");
  State().exists = true;
  ++State().generation;
}

void Stage::Dispose() {
  if (!State().exists) return;
  Trace().Record("ui", "Stage.Dispose");
  // Cleared before the root is emptied, so code run by that disposal already sees Exists() false.
  State().exists = false;
  // Everything shown goes with the stage: the next stage starts with an empty root.
  GRoot::inst().RemoveChildren(true);
}

bool Stage::Exists() {
  return State().exists;
}

int Stage::Generation() {
  return State().generation;
}

}  // namespace zt::platform
