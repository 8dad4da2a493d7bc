/*
 * Keeps one process-wide stage state and builds or tears down the engine objects behind it.
 * Instantiate makes the stage object with two drivers, hands the root's display object a new
 * object beneath it, and adds a camera child; Dispose undoes this and leaves the state ready for
 * another Instantiate. While the restart flag is set, the drivers' frame callbacks return at once.
 */
#include "platform/ui/stage.hpp"

#include <exception>

#include "platform/core/call_trace.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/scene/camera.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/g_tween.hpp"
#include "platform/ui/hooks.hpp"
#include "platform/ui/stage_camera.hpp"

namespace zt::platform {
namespace {

struct StageState {
  bool isRestart = false;
  bool exists = false;
  // Rises by one for each stage made and is not reset by Dispose, so a stored number that differs
  // means a new stage.
  int generation = 0;
  long lateUpdates = 0;
  Handle<GameObject> object;
};

StageState& State() {
  static StageState state;
  return state;
}

// The stage's update and late update; per-frame work writes nothing to the trace.
class StageDriver final : public Component {
 public:
  std::string TypeName() const override { return "StageEngine"; }
  void Update() override {
    if (Stage::IsRestart()) return;
    GRoot::inst().displayObject().Update();
  }
  void LateUpdate() override {
    if (Stage::IsRestart()) return;
    ++State().lateUpdates;
  }
};

class TweenDriver final : public Component {
 public:
  std::string TypeName() const override { return "TweenEngine"; }
  void Update() override {
    if (Stage::IsRestart()) return;
    TweenManager::Advance();
  }
};

}  // namespace

bool Stage::IsRestart() {
  return State().isRestart;
}

void Stage::SetIsRestart(bool restarting) {
  Trace().Record("ui", "Stage.IsRestart", restarting ? "true" : "false");
  State().isRestart = restarting;
}

void Stage::Instantiate() {
  StageState& state = State();
  // A stage of an engine that has gone (tests make many) counts as none.
  const bool current = state.object || !Engine::CurrentOrNull();
  // Without an engine, an existing stage is current though its handle is empty, so repeated calls
  // do nothing; once an engine appears, the empty handle makes the next call build the objects as
  // a new generation.
  if (state.exists && current) return;
  Trace().Record("ui", "Stage.Instantiate");
  state.exists = true;
  ++state.generation;
  if (!Engine::CurrentOrNull()) return;
  state.object = GameObject::Create("Stage");
  state.object->OwnerScene().KeepAcrossLoadsUnrecorded(state.object);
  state.object->AddComponent<StageDriver>();
  state.object->AddComponent<TweenDriver>();
  GRoot& root = GRoot::inst();
  root.displayObject().AdoptGameObject(GameObject::Create(GRoot::kTypeName, state.object));
  auto cameraObject = GameObject::Create(StageCamera::kObjectName, state.object);
  CameraSettings lens;
  lens.orthographic = true;
  cameraObject->AddComponent<Camera>(lens);
  // Emptied before the hook runs, so that a component the hook stores here survives and none from
  // an earlier stage stays.
  StageCamera::uIScreenShot = {};
  if (UiHooks().stageCameraCreated) UiHooks().stageCameraCreated(*cameraObject);
}

void Stage::Dispose() {
  StageState& state = State();
  if (!state.exists) return;
  Trace().Record("ui", "Stage.Dispose");
  // Cleared before any disposal, so a nested Dispose from a hook returns at the check above.
  state.exists = false;
  // Everything shown goes with the stage: the next stage starts with an empty root.
  GRoot& root = GRoot::inst();
  // The engine objects go even when a disposal fails (a script's hook), which is then raised.
  std::exception_ptr failure;
  try {
    root.RemoveChildren(true);
  } catch (...) {
    failure = std::current_exception();
  }
  root.displayObject().AdoptGameObject({});
  // The object may have gone with its engine, so it is destroyed only if the handle still finds
  // it.
  if (platform::GameObject* o = state.object.Get()) o->OwnerScene().DestroyImmediateUnrecorded(state.object);
  state.object = {};
  if (failure) std::rethrow_exception(failure);
}

bool Stage::Exists() {
  return State().exists;
}

int Stage::Generation() {
  return State().generation;
}

Handle<GameObject> Stage::gameObject() {
  return State().object;
}

long Stage::LateUpdateCount() {
  return State().lateUpdates;
}

}  // namespace zt::platform
