/*
 * Switches the active scene and unloads others. The active scene lives in name_ and activeId_, the
 * rest as entries in otherScenes_, and objects point to theirs by sceneId_, so a switch moves no
 * object. Unloading runs through two one-shot frame hooks, the first destroying the objects and
 * then adding the second, which calls back.
 */
#include <memory>
#include <stdexcept>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"

namespace zt::platform {
namespace {

// Runs `run` once in the next `phase` of a frame, then leaves the frame.
void RunOnce(Engine& engine, FramePhase phase, std::function<void()> run) {
  // The lambda needs its hook id before AddFrameHook has returned it, so both share a cell that is
  // filled afterwards.
  auto id = std::make_shared<Engine::HookId>(0);
  *id = engine.AddFrameHook(phase, [&engine, id, run = std::move(run)] {
    engine.RemoveFrameHook(*id);
    run();
  });
}

}  // namespace

int Scene::CreateScene(std::string name) {
  Trace().Record("engine", "SceneManager.CreateScene", name);
  const int id = nextSceneId_++;
  otherScenes_[id] = std::move(name);
  return id;
}

void Scene::SetActiveScene(int id) {
  if (id == activeId_) return;
  auto it = otherScenes_.find(id);
  if (it == otherScenes_.end())
    throw std::invalid_argument("SceneManager.SetActiveScene: no scene " + std::to_string(id));
  Trace().Record("engine", "SceneManager.SetActiveScene", it->second);
  // The name is moved out before erase ends the entry, and the old scene is filed under activeId_
  // before that changes. With 0 "Main" active, switching to 1 "B" leaves {0: "Main"}.
  std::string name = std::move(it->second);
  otherScenes_.erase(it);
  otherScenes_[activeId_] = std::move(name_);
  name_ = std::move(name);
  activeId_ = id;
}

void Scene::UnloadSceneAsync(int id, std::function<void()> completed) {
  if (id == activeId_) throw std::logic_error("SceneManager.UnloadSceneAsync: the active scene stays loaded");
  auto it = otherScenes_.find(id);
  if (it == otherScenes_.end())
    throw std::invalid_argument("SceneManager.UnloadSceneAsync: no scene " + std::to_string(id));
  const std::string name = it->second;
  // Erased at once, so a second unload of this id throws and the scene can't become active while
  // its objects await destruction.
  otherScenes_.erase(it);
  Trace().Record("engine", "SceneManager.UnloadSceneAsync", name);
  Engine& engine = *engine_;
  RunOnce(engine, FramePhase::Destroys, [this, &engine, id, name, completed = std::move(completed)] {
    // Destroying one root can run callbacks that kill a later one, so each handle is tested again
    // when its turn comes.
    for (const auto& root : RootObjects())
      if (root && root->sceneId_ == id && !root->keepOnLoad_) DestroyObjectNow(*root.Get());
    RunOnce(engine, FramePhase::InputAndMessages, [name, completed] {
      Trace().Record("engine", "SceneManager.UnloadSceneAsync.completed", name);
      if (completed) completed();
    });
  });
}

int ActiveSceneId() {
  return Engine::Current().GetScene().ActiveSceneId();
}

int CreateScene(std::string name) {
  return Engine::Current().GetScene().CreateScene(std::move(name));
}

void SetActiveScene(int id) {
  Engine::Current().GetScene().SetActiveScene(id);
}

void UnloadSceneAsync(int id, std::function<void()> completed) {
  Engine::Current().GetScene().UnloadSceneAsync(id, std::move(completed));
}

}  // namespace zt::platform
