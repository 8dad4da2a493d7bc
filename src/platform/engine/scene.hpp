#pragma once
// The scene: owns every scene object. Destroy is deferred to the end of the frame (the target
// stays alive until then); DestroyImmediate runs OnDestroy at once. Either way the handles read
// dead afterwards and the memory is released at the end of the frame, so a callback that destroys
// its own object never runs on freed memory.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace zt::platform {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Handle<GameObject> CreateObject(std::string name, Handle<GameObject> parent = {});
  // See GameObject::Find.
  Handle<GameObject> Find(std::string_view nameOrPath) const;
  std::vector<Handle<GameObject>> RootObjects() const;
  // Every live object, depth first in hierarchy order.
  std::vector<Handle<GameObject>> AllObjects() const;
  // Every live component, in hierarchy order (object by object, in the order added).
  std::vector<Handle<Component>> AllComponents() const;

  void Destroy(const Handle<EngineObject>& target);
  void DestroyImmediate(const Handle<EngineObject>& target);
  // Keeps a root object (with everything below it) across scene loads.
  void DontDestroyOnLoad(const Handle<GameObject>& object);
  // DestroyImmediate and DontDestroyOnLoad without a trace entry, for objects a platform layer
  // makes in bulk (one per UI display object): the trace records rare events only. A non-root
  // object is kept once it becomes a root.
  void DestroyImmediateUnrecorded(const Handle<EngineObject>& target);
  void KeepAcrossLoadsUnrecorded(const Handle<GameObject>& object);

  // Destroys every object not kept across loads, now, and names the scene.
  void Load(std::string name);
  const std::string& Name() const { return name_; }

  // The engine has one scene; a created scene becomes it when made active: the scene takes its
  // name at once and objects made from then on belong to it. Unloading an earlier scene destroys
  // its objects not kept across loads at the end of the frame, and `completed` runs in the next
  // frame, whatever the time scale. Each step is traced.
  int ActiveSceneId() const { return activeId_; }
  int CreateScene(std::string name);
  void SetActiveScene(int id);
  void UnloadSceneAsync(int id, std::function<void()> completed);

  // Frame machinery.
  void RunDeferredDestroys();
  void ReleaseDestroyed();
  void DestroyAll();
  Engine& OwnerEngine() const { return *engine_; }

 private:
  friend class GameObject;
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Detach(GameObject& object);
  std::unique_ptr<GameObject> TakeOwnership(GameObject& object);

  Engine* engine_;
  std::string name_ = "Main";
  int activeId_ = 0;
  int nextSceneId_ = 1;
  std::map<int, std::string> otherScenes_;            // created or left, by id
  std::vector<std::unique_ptr<GameObject>> objects_;  // every live object
  std::vector<GameObject*> roots_;
  std::vector<Handle<EngineObject>> pendingDestroy_;
  std::vector<std::unique_ptr<EngineObject>> destroyed_;  // dead, freed at the end of the frame
};

// The current engine's scene operations.
void Destroy(const Handle<EngineObject>& target);
void Destroy(EngineObject& target);
void DestroyImmediate(const Handle<EngineObject>& target);
void DestroyImmediate(EngineObject& target);
// Accepts an object or a component (its object is kept); only root objects can be kept.
void DontDestroyOnLoad(const Handle<EngineObject>& target);
void DontDestroyOnLoad(EngineObject& target);
void LoadScene(std::string name);
int ActiveSceneId();
int CreateScene(std::string name);
void SetActiveScene(int id);
void UnloadSceneAsync(int id, std::function<void()> completed);

}  // namespace zt::platform
