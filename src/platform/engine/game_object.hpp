#pragma once
// A scene object: a name, an active flag, a transform (parent, children, local placement) and a
// list of components. Objects are created in the current engine's scene and reached through
// handles; see scene.hpp for destroying them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace zt::platform {

class Scene;

// Placement relative to the parent.
struct Transform {
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
};

class GameObject final : public EngineObject {
 public:
  ~GameObject() override;

  // A new object in the current engine's scene, at the root or below `parent`.
  static Handle<GameObject> Create(std::string name, Handle<GameObject> parent = {});
  // The first active object with this name, or, for a text with '/', the object at that path
  // from a root ("A/B/C"; a leading '/' is allowed). An empty handle when nothing matches.
  static Handle<GameObject> Find(std::string_view nameOrPath);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string TypeName() const override { return "GameObject"; }
  Scene& OwnerScene() const { return *scene_; }

  // The object's layer, 0-31 (picking and ray casts filter by it); outside raises.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Marked as not moving (the engine batches such objects); copies keep the mark.
  bool isStatic = false;

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  // Deactivating stops the routines of every component below, as the engine does.
  void SetActive(bool active);

  // Hierarchy.
  Handle<GameObject> Parent() const { return HandleOf(parent_); }
  // The same without a handle (a parent is alive while it has children), for per-frame paths.
  const GameObject* ParentObject() const { return parent_; }
  // Moves the object below `parent` (an empty handle: to the root). Refuses cycles. The local
  // placement stays as it was.
  void SetParent(Handle<GameObject> parent);
  // The same; with `worldPositionStays` the world position and rotation are kept, and the local
  // scale becomes the old world scale over the new parent's, axis by axis.
  void SetParent(Handle<GameObject> parent, bool worldPositionStays);
  std::size_t ChildCount() const { return children_.size(); }
  Handle<GameObject> Child(std::size_t index) const;
  std::vector<Handle<GameObject>> Children() const;
  // A descendant by relative path ("B/C"), inactive ones included.
  Handle<GameObject> FindChild(std::string_view relativePath) const;
  // "Root/Parent/Name".
  std::string Path() const;
  Handle<GameObject> Root() const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  glm::mat4 LocalToWorld() const;
  glm::vec3 Position() const;
  // The product of the local rotations up to the root.
  glm::quat WorldRotation() const;
  // The product of the local scales up to the root, axis by axis (rotations ignored).
  glm::vec3 LossyScale() const;

  // Components. Awake runs inside AddComponent.
  template <class T, class... Args>
  Handle<T> AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), true);
    return Handle<T>(raw);
  }
  template <class T>
  Handle<T> GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* cast = dynamic_cast<T*>(c.get())) return Handle<T>(cast);
    return {};
  }
  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    std::vector<Handle<T>> out;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* cast = dynamic_cast<T*>(c.get())) out.push_back(Handle<T>(cast));
    return out;
  }
  std::vector<Handle<Component>> Components() const { return GetComponents<Component>(); }
  // The first live component whose TypeName() is `typeName`; an empty handle when there is none.
  Handle<Component> ComponentByType(std::string_view typeName) const;
  // Adds a component its caller made and configured. Awake runs now, or, with `awake` false, only
  // when Wake is called: a builder can fill a whole tree before anything in it wakes.
  Handle<Component> AddComponent(std::unique_ptr<Component> component, bool awake = true);
  // Runs Awake (and OnEnable when due) of a component of this object added asleep; nothing for a
  // component already awake.
  void Wake(Component& component);

  bool KeptAcrossLoads() const { return keepOnLoad_; }

 private:
  friend class Scene;
  GameObject(Scene& scene, std::string name);
  Component& Attach(std::unique_ptr<Component> component, bool awake);
  // Brings OnEnable / OnDisable of every component here and below up to date, in hierarchy order.
  void RefreshEnabledBelow();

  Scene* scene_;
  std::string name_;
  bool active_ = true;
  int layer_ = 0;
  bool keepOnLoad_ = false;
  int sceneId_ = 0;  // the scene active when it was made
  bool destroyPending_ = false;
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

template <class T>
Handle<T> Component::GetComponent() const {
  return Owner().GetComponent<T>();
}

template <class T, class... Args>
Handle<T> Component::AddComponent(Args&&... args) {
  return Owner().AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace zt::platform
