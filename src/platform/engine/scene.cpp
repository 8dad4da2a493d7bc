/*
 * Owns the scene's game objects and carries them through creation, lookup and staged destruction.
 * objects_ holds ownership, while roots_ and the children_ lists are raw pointers forming the
 * hierarchy. Destroy queues a target; RunDeferredDestroys later runs its callbacks, marks it dead
 * and parks it in destroyed_, and ReleaseDestroyed frees the memory. DestroyImmediate and Load
 * skip the queue but still park what they destroy. The free functions at the end forward to the
 * current engine's scene.
 */
#include "platform/engine/scene.hpp"

#include <algorithm>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {

namespace {
// Builds the label for traces and guarded callbacks: "Lamp.Blinker" for a Blinker component on
// Lamp, or just "Blinker" once the owner is gone.
std::string Describe(EngineObject& target) {
  if (auto* o = dynamic_cast<GameObject*>(&target)) return o->Name();
  if (auto* c = dynamic_cast<Component*>(&target)) {
    auto owner = c->OwnerHandle();
    return (owner ? owner->Name() + "." : std::string()) + c->TypeName();
  }
  return target.TypeName();
}

// Depth first, parent before children; Find by plain name returns the first active match in this
// order.
void Collect(GameObject* o, std::vector<Handle<GameObject>>& out) {
  out.push_back(HandleOf(o));
  for (std::size_t i = 0; i < o->ChildCount(); ++i) Collect(o->Child(i).Get(), out);
}
}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

// Destruction still reaches the engine's invoke and routine tables, so both must outlive the
// scene.
Scene::~Scene() {
  DestroyAll();
}

Handle<GameObject> Scene::CreateObject(std::string name, Handle<GameObject> parent) {
  GameObject* p = parent.Get();
  // An empty handle asks for a root object, but a dead one throws instead of silently creating a
  // root.
  if (!parent.Empty() && !p) throw DeadHandleError("CreateObject below a destroyed object");
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject* raw = owned.get();
  raw->sceneId_ = activeId_;
  objects_.push_back(std::move(owned));
  raw->parent_ = p;
  if (p)
    p->children_.push_back(raw);
  else
    roots_.push_back(raw);
  return HandleOf(raw);
}

Handle<GameObject> Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    while (path.starts_with('/')) path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "/A/B/C" looks for root "A", then passes "B/C" to FindChild. Several roots may share a name,
    // so the loop goes on when one has no active match.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : roots_) {
      if (root->Name() != rootName) continue;
      Handle<GameObject> found = rest.empty() ? HandleOf(root) : root->FindChild(rest);
      if (found && found->ActiveInHierarchy()) return found;
    }
    return {};
  }
  for (const auto& o : AllObjects())
    if (o->Name() == nameOrPath && o->ActiveInHierarchy()) return o;
  return {};
}

std::vector<Handle<GameObject>> Scene::RootObjects() const {
  std::vector<Handle<GameObject>> out;
  for (GameObject* r : roots_) out.push_back(HandleOf(r));
  return out;
}

std::vector<Handle<GameObject>> Scene::AllObjects() const {
  std::vector<Handle<GameObject>> out;
  for (GameObject* r : roots_) Collect(r, out);
  return out;
}

std::vector<Handle<Component>> Scene::AllComponents() const {
  std::vector<Handle<Component>> out;
  // A component is marked dead before it leaves its owner's list, so dead entries can turn up here
  // and are skipped.
  for (const auto& o : AllObjects())
    for (const auto& c : o->components_)
      if (c->IsAlive()) out.push_back(HandleOf(c.get()));
  return out;
}

void Scene::Destroy(const Handle<EngineObject>& target) {
  EngineObject* t = target.Get();
  if (!t) return;
  Trace().Record("engine", "Object.Destroy", Describe(*t));
  bool* pending = nullptr;
  if (auto* o = dynamic_cast<GameObject*>(t)) pending = &o->destroyPending_;
  if (auto* c = dynamic_cast<Component*>(t)) pending = &c->destroyPending_;
  // The flag keeps a target from being queued twice, though a repeated call is still traced.
  if (!pending || *pending) return;
  *pending = true;
  pendingDestroy_.push_back(target);
}

void Scene::DestroyImmediateUnrecorded(const Handle<EngineObject>& target) {
  EngineObject* t = target.Get();
  if (auto* o = dynamic_cast<GameObject*>(t)) DestroyObjectNow(*o);
  if (auto* c = dynamic_cast<Component*>(t)) DestroyComponentNow(*c);
}

void Scene::KeepAcrossLoadsUnrecorded(const Handle<GameObject>& object) {
  if (GameObject* o = object.Get()) o->keepOnLoad_ = true;
}

void Scene::DestroyImmediate(const Handle<EngineObject>& target) {
  EngineObject* t = target.Get();
  if (!t) return;
  Trace().Record("engine", "Object.DestroyImmediate", Describe(*t));
  if (auto* o = dynamic_cast<GameObject*>(t)) DestroyObjectNow(*o);
  if (auto* c = dynamic_cast<Component*>(t)) DestroyComponentNow(*c);
}

void Scene::DontDestroyOnLoad(const Handle<GameObject>& object) {
  GameObject* o = object.Get();
  if (!o) return;
  // Load checks the keep flag on roots only, and a child goes down with its root.
  if (o->parent_) {
    Console().LogWarning(
        "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Trace().Record("engine", "Object.DontDestroyOnLoad", o->Name());
  o->keepOnLoad_ = true;
}

void Scene::Load(std::string name) {
  Trace().Record("engine", "SceneManager.LoadScene", name);
  // Iterates over a snapshot of handles, because destroying a root edits roots_ and an OnDestroy
  // may take other roots with it; those then read null.
  for (const auto& root : RootObjects())
    if (root && !root->keepOnLoad_) DestroyObjectNow(*root.Get());
  // Set last, so name_ still holds the old name while the OnDestroy callbacks run.
  name_ = std::move(name);
}

void Scene::DestroyComponentNow(Component& c) {
  if (!c.IsAlive() || c.destroying_) return;
  // Set before any callback, so an OnDestroy that destroys its own component returns at the check
  // above.
  c.destroying_ = true;
  c.RefreshEnabled();
  // A component that never woke is never told of its end either.
  if (c.awake_) RunGuarded(Describe(c) + ".OnDestroy", [&] { c.OnDestroy(); });
  // Runs after OnDestroy so that invocations scheduled there are cancelled too. The component
  // stays alive to its handles until MarkDestroyed.
  engine_->GetInvokes().Cancel(c);
  c.MarkDestroyed();
  engine_->GetRoutines().StopAll(c);
  if (GameObject* owner = c.owner_) {
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
      // Ownership moves out before the erase, which would otherwise leave nothing to keep the
      // component in memory; code further up the stack may still be running inside it.
      destroyed_.push_back(std::move(*it));
      list.erase(it);
    }
  }
}

void Scene::DestroyObjectNow(GameObject& o) {
  if (!o.IsAlive() || o.destroying_) return;
  o.destroying_ = true;
  std::vector<Handle<Component>> components;
  // Handles are copied first because DestroyComponentNow erases from components_. Components go
  // before children, and the object itself dies last.
  for (const auto& c : o.components_) components.push_back(HandleOf(c.get()));
  for (const auto& c : components)
    if (Component* live = c.Get()) DestroyComponentNow(*live);
  for (const auto& child : o.Children())
    if (GameObject* live = child.Get()) DestroyObjectNow(*live);
  // Detach picks the list through parent_, so it must run before parent_ is cleared.
  Detach(o);
  o.parent_ = nullptr;
  o.MarkDestroyed();
  if (auto owned = TakeOwnership(o)) destroyed_.push_back(std::move(owned));
}

void Scene::Detach(GameObject& o) {
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  std::erase(list, &o);
}

std::unique_ptr<GameObject> Scene::TakeOwnership(GameObject& o) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &o; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::RunDeferredDestroys() {
  while (!pendingDestroy_.empty()) {
    std::vector<Handle<EngineObject>> batch;
    // Destroys requested by callbacks land in the emptied queue and are handled by the next pass
    // of this same call. A target already destroyed along with its parent reads null and is
    // skipped.
    batch.swap(pendingDestroy_);
    for (const auto& target : batch) {
      EngineObject* t = target.Get();
      if (!t) continue;
      if (auto* o = dynamic_cast<GameObject*>(t)) DestroyObjectNow(*o);
      if (auto* c = dynamic_cast<Component*>(t)) DestroyComponentNow(*c);
    }
  }
}

void Scene::ReleaseDestroyed() {
  while (!destroyed_.empty()) {
    std::vector<std::unique_ptr<EngineObject>> batch;
    // The batch is freed at the end of each pass; anything its destructors add to destroyed_ waits
    // for the next pass instead of changing a vector being cleared.
    batch.swap(destroyed_);
  }
}

void Scene::DestroyAll() {
  // An OnDestroy may create new roots, so passes repeat on fresh snapshots; the cap of 16 ends the
  // loop if callbacks keep creating them.
  for (int pass = 0; pass < 16 && !roots_.empty(); ++pass)
    for (const auto& root : RootObjects())
      if (GameObject* o = root.Get()) DestroyObjectNow(*o);
  pendingDestroy_.clear();
  ReleaseDestroyed();
}

void Destroy(const Handle<EngineObject>& target) {
  Engine::Current().GetScene().Destroy(target);
}
void Destroy(EngineObject& target) {
  Destroy(HandleOf(target));
}
void DestroyImmediate(const Handle<EngineObject>& target) {
  Engine::Current().GetScene().DestroyImmediate(target);
}
void DestroyImmediate(EngineObject& target) {
  DestroyImmediate(HandleOf(target));
}

void DontDestroyOnLoad(const Handle<EngineObject>& target) {
  EngineObject* t = target.Get();
  if (!t) return;
  Handle<GameObject> object;
  if (auto* o = dynamic_cast<GameObject*>(t)) object = HandleOf(o);
  // A component stands for its owner. Any other target leaves the handle empty, which the scene
  // ignores.
  if (auto* c = dynamic_cast<Component*>(t)) object = c->OwnerHandle();
  Engine::Current().GetScene().DontDestroyOnLoad(object);
}
void DontDestroyOnLoad(EngineObject& target) {
  DontDestroyOnLoad(HandleOf(target));
}
void LoadScene(std::string name) {
  Engine::Current().GetScene().Load(std::move(name));
}

}  // namespace zt::platform
