/*
 * Works on game objects and the trees beneath them: resetting and copying transforms, reparenting,
 * searching by name, clearing children, and applying layers, static flags or scales. The tree
 * walks take two forms, recursion for layers and name searches and a queue for static flags.
 * Searches report failure as an empty handle, with logging left to the caller's flag.
 */
#include <deque>

#include "logging/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/components_in_children.hpp"
#include "platform/scene/particle_system.hpp"
#include "util/k_tool.hpp"

namespace zt::util {

void KTool::ResetLocalTransform(platform::GameObject& t) {
  // Replaces the whole transform with a default one, whereas ResetTransform can spare rotation and
  // scale.
  t.GetTransform() = platform::Transform{};
}

void KTool::ResetTransform(platform::GameObject& transform, bool selfRotation, bool selfScale) {
  auto& local = transform.GetTransform();
  local.localPosition = glm::vec3(0.0f);
  // A true flag keeps the object's own value; position is reset regardless. The quaternion takes w
  // first, so this is the identity rotation.
  if (!selfRotation) local.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (!selfScale) local.localScale = glm::vec3(1.0f);
}

void KTool::CopyTransformToTarget(const platform::GameObject& sourceTrans,
                                  platform::GameObject& targetTrans) {
  const auto& source = sourceTrans.GetTransform();
  auto& target = targetTrans.GetTransform();
  // These are local values, so under differently placed parents the two objects still differ in
  // the world.
  target.localPosition = source.localPosition;
  target.localRotation = source.localRotation;
  target.localScale = source.localScale;
}

void KTool::SetLayer(platform::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (const auto& child : go.Children()) SetLayer(*child, layer);
}

}  // namespace zt::util

namespace zt::util {

using platform::GameObject;
using platform::Handle;

void KTool::SetChild(GameObject& child, GameObject& parent, bool selfRotation, bool selfScale) {
  child.SetParent(Handle<GameObject>(&parent), true);
  // Runs after the reparenting so that the zero position is relative to the new parent.
  ResetTransform(child, selfRotation, selfScale);
}

void KTool::DestroyGameObjectChildren(GameObject& go) {
  const bool editing = platform::Application::IsEditor() && !platform::Application::IsPlaying();
  while (go.ChildCount() > 0) {
    // Index 0 is taken each time because detaching a child shrinks the list; stepping an index
    // would skip children. The handle keeps the child reachable once it has left the parent.
    const Handle<GameObject> child = go.Child(0);
    if (editing) {
      child->SetParent({});
      platform::DestroyImmediate(*child);
    } else {
      // Marked first: moved to the root it is no longer the first child, so the loop ends.
      platform::Destroy(*child);
      child->SetParent({});
    }
  }
}

Handle<GameObject> KTool::DFSFindObject(const GameObject& parent, std::string_view name) {
  // A child is tested before its descendants, and its whole subtree before the next sibling, so a
  // deep match under the first child beats a direct second child. The starting object itself is
  // not tested.
  for (const Handle<GameObject>& child : parent.Children()) {
    if (!child) continue;
    if (child->Name() == name) return child;
    if (auto below = DFSFindObject(*child, name)) return below;
  }
  return {};
}

Handle<GameObject> KTool::GetGameObject(std::string_view name, const GameObject& findTrans, bool isLog) {
  auto found = DFSFindObject(findTrans, name);
  if (!found && isLog) logging::Log::Error("Find GemeObject Error: " + std::string(name));
  return found;
}

Handle<GameObject> KTool::FindChildOrLog(const GameObject& findTrans, std::string_view uri, bool isLog) {
  // Passes the uri to FindChild on the object, unlike GetGameObject, which searches the whole
  // subtree by name.
  auto child = findTrans.FindChild(uri);
  if (!child && isLog) logging::Log::Error("Get Child Error: " + std::string(uri));
  return child;
}

void KTool::SetStaticRecursively(GameObject& obj) {
  std::deque<Handle<GameObject>> queue{Handle<GameObject>(&obj)};
  while (!queue.empty()) {
    // Copied, not bound by reference, because pop_front destroys the queue's element while the
    // handle is still needed.
    const Handle<GameObject> next = queue.front();
    queue.pop_front();
    next->isStatic = true;
    // Children join at the back, so the tree is covered level by level, starting with obj itself,
    // and depth adds no recursion.
    for (const auto& child : next->Children()) queue.push_back(child);
  }
}

void KTool::AdjustCollidersCenterZ(GameObject& gameObj, float z) {
  for (const auto& collider : platform::ComponentsInChildren<platform::Collider>(gameObj, false)) {
    glm::vec3 center = collider->Center();
    center.z = z - (center.z + collider->Owner().Position().z);
    collider->SetCenter(center);
  }
}

void KTool::ScaleParticleSystem(GameObject& gameObj, float scale) {
  const auto systems = platform::ComponentsInChildren<platform::ParticleSystem>(gameObj, true);
  if (systems.empty()) {
    // Without particle systems the scale is assigned, so repeating the call changes nothing. With
    // them it multiplies: two calls with 2 scale by 4.
    gameObj.GetTransform().localScale = glm::vec3(scale, scale, 1.0f);
    return;
  }
  for (const auto& system : systems) {
    // Must be a reference, or the multipliers would change on a copy.
    auto& main = system->Main();
    main.startSizeMultiplier *= scale;
    main.startSpeedMultiplier *= scale;
    main.startRotationMultiplier *= scale;
    system->Owner().GetTransform().localScale *= scale;
  }
}

}  // namespace zt::util
