/*
 * Keeps the tree of scene objects and the components on them. Links between objects are raw
 * pointers inside, while callers mostly receive handles that can be tested for life. World
 * placement is not cached: it is worked out on each call by walking the parents up to the root.
 * Changes of activity or parent end in RefreshEnabledBelow, which brings the components of the
 * whole subtree up to date. New components pass through Attach, which takes ownership, and then
 * Wake, at once or when a builder asks for it.
 */
#include "platform/engine/game_object.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"

namespace zt::platform {

// Points are scaled first, then rotated, then moved. With scale 2, a quarter turn about z and
// position (5,0,0), the point (1,0,0) becomes (2,0,0), then (0,2,0), then (5,2,0).
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
GameObject::~GameObject() = default;

Handle<GameObject> GameObject::Create(std::string name, Handle<GameObject> parent) {
  return Engine::Current().GetScene().CreateObject(std::move(name), std::move(parent));
}

Handle<GameObject> GameObject::Find(std::string_view nameOrPath) {
  return Engine::Current().GetScene().Find(nameOrPath);
}

// A single inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return IsAlive();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31)
    throw std::out_of_range("layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0-31");
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Set before the refresh, which has to see the new state of the hierarchy.
  active_ = active;
  RefreshEnabledBelow();
  if (active) return;
  // Routines of everything below stop, as the engine does when an object is deactivated.
  std::vector<Handle<Component>> below;
  // Collects the whole subtree as handles before stopping anything, so the walk does not depend on
  // what stopping does to the tree, and a component that has died by then is skipped.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) below.push_back(HandleOf(c.get()));
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
  auto& routines = scene_->OwnerEngine().GetRoutines();
  for (auto& c : below)
    if (c) routines.StopAll(*c);
}

void GameObject::SetParent(Handle<GameObject> parent) {
  GameObject* target = parent.Get();
  // An empty handle asks for the root, while a handle to a destroyed object is an error and must
  // not be taken for the same request.
  if (!parent.Empty() && !target) throw DeadHandleError("SetParent to a destroyed object");
  if (target == parent_) return;
  // Walks up from the target. Moving A below its grandchild C visits C, B and then A, and throws;
  // moving an object below itself is caught at the first step.
  for (GameObject* o = target; o; o = o->parent_)
    if (o == this) throw std::invalid_argument("cannot move '" + name_ + "' below itself");
  if (target && target->scene_ != scene_) throw std::invalid_argument("parent belongs to another scene");
  // All checks are done by here, so a refused move leaves the tree as it was.
  scene_->Detach(*this);
  parent_ = target;
  if (target)
    target->children_.push_back(this);
  else
    scene_->roots_.push_back(this);
  RefreshEnabledBelow();
}

// Handles are copied at each level because enable and disable callbacks may add, destroy or move
// things. The children are listed after this object's own components are refreshed, so a child
// those callbacks add is visited too.
void GameObject::RefreshEnabledBelow() {
  std::vector<Handle<Component>> components;
  for (const auto& c : components_) components.push_back(HandleOf(c.get()));
  for (const auto& c : components)
    if (Component* live = c.Get()) live->RefreshEnabled();
  for (const auto& child : Children())
    if (GameObject* live = child.Get()) live->RefreshEnabledBelow();
}

Handle<GameObject> GameObject::Child(std::size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("child index " + std::to_string(index) + " of '" + name_ + "'");
  return HandleOf(children_[index]);
}

std::vector<Handle<GameObject>> GameObject::Children() const {
  std::vector<Handle<GameObject>> out;
  for (GameObject* c : children_) out.push_back(HandleOf(c));
  return out;
}

// Empty parts are skipped, so "/B//C/" finds the same object as "B/C". At each level the first
// child with the name is taken and no other is tried later. An empty path gives an empty handle,
// not this object.
Handle<GameObject> GameObject::FindChild(std::string_view relativePath) const {
  const GameObject* at = this;
  while (!relativePath.empty() && at) {
    auto slash = relativePath.find('/');
    std::string_view part = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    at = next;
  }
  return at && at != this ? HandleOf(const_cast<GameObject*>(at)) : Handle<GameObject>();
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Prepends on the way up: "C" becomes "B/C", then "A/B/C".
  for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

Handle<GameObject> GameObject::Root() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return HandleOf(const_cast<GameObject*>(o));
}

glm::mat4 GameObject::LocalToWorld() const {
  glm::mat4 m = transform_.LocalMatrix();
  // Parent matrices multiply from the left, so the object's own placement applies first and the
  // root's last.
  for (const GameObject* o = parent_; o; o = o->parent_) m = o->transform_.LocalMatrix() * m;
  return m;
}

glm::vec3 GameObject::Position() const {
  // The translation column of LocalToWorld, carried up the chain as a point: the same sums
  // without building this object's own matrix.
  glm::vec4 p(transform_.localPosition, 1.0f);
  // Below an unrotated parent at x 10 with scale 2, a local x of 1 gives 12.
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->transform_.LocalMatrix() * p;
  return glm::vec3(p);
}

glm::quat GameObject::WorldRotation() const {
  glm::quat q = transform_.localRotation;
  for (const GameObject* o = parent_; o; o = o->parent_) q = o->transform_.localRotation * q;
  return q;
}

glm::vec3 GameObject::LossyScale() const {
  glm::vec3 s = transform_.localScale;
  for (const GameObject* o = parent_; o; o = o->parent_) s *= o->transform_.localScale;
  return s;
}

// The world values are read before the move, since they depend on the old parents. An object at
// world x 12 with scale 6, moved below an unrotated parent at x 10 with scale 2, gets local x 1
// and local scale 3.
void GameObject::SetParent(Handle<GameObject> parent, bool worldPositionStays) {
  if (!worldPositionStays) return SetParent(std::move(parent));
  const glm::vec3 position = Position();
  const glm::quat rotation = WorldRotation();
  const glm::vec3 scale = LossyScale();
  SetParent(parent);
  if (!parent_) {
    // At the root, local and world placement are the same.
    transform_ = {position, rotation, scale};
    return;
  }
  transform_.localPosition = glm::vec3(glm::inverse(parent_->LocalToWorld()) * glm::vec4(position, 1.0f));
  // Normalized so that rounding errors do not build up over repeated moves.
  transform_.localRotation = glm::normalize(glm::inverse(parent_->WorldRotation()) * rotation);
  // A zero scale above cannot be undone; the axis keeps the old world scale then.
  const glm::vec3 above = parent_->LossyScale();
  for (int axis = 0; axis < 3; ++axis)
    transform_.localScale[axis] = above[axis] != 0.0f ? scale[axis] / above[axis] : scale[axis];
}

// Compares the exact type name, so a base class name does not find a derived component, as the
// GetComponent template would.
Handle<Component> GameObject::ComponentByType(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->IsAlive() && c->TypeName() == typeName) return HandleOf(c.get());
  return {};
}

Handle<Component> GameObject::AddComponent(std::unique_ptr<Component> component, bool awake) {
  if (!component) throw std::invalid_argument("AddComponent of no component");
  if (component->owner_) throw std::invalid_argument(component->TypeName() + " already belongs to an object");
  return HandleOf(Attach(std::move(component), awake));
}

void GameObject::Wake(Component& component) {
  if (component.owner_ != this)
    throw std::invalid_argument(component.TypeName() + " is not on '" + name_ + "'");
  if (component.awake_ || !component.IsAlive()) return;
  auto handle = HandleOf(component);
  // Set before the call, so a nested Wake returns at once and an Awake that throws is not run
  // again.
  component.awake_ = true;
  RunGuarded(name_ + "." + component.TypeName() + ".Awake", [&] { component.Awake(); });
  // Awake may have destroyed the component, so the handle is checked before enabling it.
  if (Component* live = handle.Get()) live->RefreshEnabled();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, bool awake) {
  if (!IsAlive()) throw DeadHandleError("AddComponent on a destroyed object");
  Component& c = *component;
  c.owner_ = this;
  // Stored before waking, so Awake can already reach its owner and sibling components. The
  // reference stays valid when the vector grows, because the component itself does not move.
  components_.push_back(std::move(component));
  if (awake) Wake(c);
  return c;
}

}  // namespace zt::platform
