// The pool's setters: one call by handle in place of many script-to-engine calls.
#include <vector>

#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/world_transform.hpp"
#include "resources/errors.hpp"
#include "resources/object_manager.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {

namespace {

using platform::GameObject;

// The object and every object below it that is active, an inactive one skipped with its subtree.
void SetLayerBelow(GameObject& object, int layer) {
  // The starting object is set without an active check; only the children are tested. An inactive
  // root with one active child therefore gets the layer on both.
  object.SetLayer(layer);
  // ActiveSelf is asked of each child on its own, so an inactive child ends the walk there and the
  // active objects below it keep their old layer. Null entries in the child list are skipped.
  for (const auto& child : object.Children())
    if (child && child->ActiveSelf()) SetLayerBelow(*child, layer);
}

}  // namespace

// The child is resolved first: when LiveObject gives null, the call ends before parentId is looked
// up, and an unknown parentId raises nothing.
void ObjectManager::SetParentById(std::int32_t uuid, std::int32_t parentId) {
  GameObject* object = LiveObject(uuid);
  if (!object) return;
  auto parent = m_ObjectDict.find(parentId);
  if (parent == m_ObjectDict.end())
    throw ResourceError("ObjectManager.SetParentById: no instance has the handle " +
                        std::to_string(parentId));
  // A parent whose record exists but whose object is gone leaves the child where it is. The true
  // keeps the world position: a child at x = 5 put under an unrotated, unscaled parent at x = 2
  // ends with local x = 3.
  if (parent->second->Live()) object->SetParent(parent->second->m_obj, true);
}

// Unlike SetParentById, this passes false, so the local position is kept: local x = 5 under an
// unrotated, unscaled parent at x = 2 gives world x = 7. An empty handle is passed on as "no
// parent", whereas a handle to a destroyed object changes nothing.
void ObjectManager::SetParent(std::int32_t uuid, const Transform& parentTrans) {
  GameObject* object = LiveObject(uuid);
  if (!object) return;
  // A destroyed parent is no parent to move under.
  if (!parentTrans.Empty() && !parentTrans) return;
  object->SetParent(parentTrans, false);
}

void ObjectManager::SetActive(std::int32_t uuid, bool active) {
  if (GameObject* object = LiveObject(uuid)) object->SetActive(active);
}

void ObjectManager::SetLocalPos(std::int32_t uuid, float x, float y, float z) {
  if (GameObject* object = LiveObject(uuid)) object->GetTransform().localPosition = {x, y, z};
}

// World coordinates depend on the parents' transforms, so this goes through the platform helper
// where SetLocalPos can write the field directly.
void ObjectManager::SetPos(std::int32_t uuid, float x, float y, float z) {
  if (GameObject* object = LiveObject(uuid)) platform::SetWorldPosition(*object, {x, y, z});
}

// The angles are local to the parent, although the similarly named SetPos works in world space.
void ObjectManager::SetRota(std::int32_t uuid, float x, float y, float z) {
  if (GameObject* object = LiveObject(uuid)) platform::SetLocalEulerAngles(*object, {x, y, z});
}

void ObjectManager::Rotate(std::int32_t uuid, float x, float y, float z) {
  if (GameObject* object = LiveObject(uuid)) platform::Rotate(*object, {x, y, z});
}

// Replaces the scale on all three axes and does not multiply the current one: 2 gives (2, 2, 2)
// however often it is called.
void ObjectManager::SetScale(std::int32_t uuid, float mScale) {
  if (GameObject* object = LiveObject(uuid)) object->GetTransform().localScale = glm::vec3(mScale);
}

void ObjectManager::SetDetailScale(std::int32_t uuid, float x, float y, float z) {
  if (GameObject* object = LiveObject(uuid)) object->GetTransform().localScale = {x, y, z};
}

// Searches the table itself to tell two cases apart: an unknown handle throws, while a known
// record whose object is gone returns quietly.
void ObjectManager::SetObjLayer(std::int32_t uuid, int targetLayer, bool isSetChild) {
  auto it = m_ObjectDict.find(uuid);
  if (it == m_ObjectDict.end())
    throw ResourceError("ObjectManager.SetObjLayer: no instance has the handle " + std::to_string(uuid));
  GameObject* object = it->second->Live();
  if (!object) return;
  if (isSetChild)
    SetLayerBelow(*object, targetLayer);
  else
    object->SetLayer(targetLayer);
}

void ObjectManager::SetObjName(std::int32_t Uuid, const std::string& name) {
  if (GameObject* object = LiveObject(Uuid)) object->SetName(name);
}

// Applies optional groups of changes, each behind its own flag; an empty objName keeps the name.
// The parent is set before position, rotation and scale because those are local values, and a
// later move with worldPositionStays would recompute them. Only the active state has no flag and
// is set on every call that finds a live object.
void ObjectManager::SetAllInOne(std::int32_t uuid, bool active, const std::string& objName,
                                const Transform& parent, bool worldPositionStays, bool setPos, float posX,
                                float posY, float posZ, bool setRot, float rotX, float rotY, float rotZ,
                                bool setScale, float scaleX, float scaleY, float scaleZ, bool setObjLayer,
                                int targetLayer, bool isSetChild, bool setObjSprite,
                                const std::string& atlasName, const std::string& spriteName,
                                bool setSpriteOrder, int sortOrder) {
  GameObject* object = LiveObject(uuid);
  if (!object) return;
  if (!objName.empty()) object->SetName(objName);
  // Empty and destroyed handles both test false and leave the parent as it is, so this call cannot
  // detach an object; SetParent with an empty handle is the way to ask for that.
  if (parent) object->SetParent(parent, worldPositionStays);
  auto& transform = object->GetTransform();
  if (setPos) transform.localPosition = {posX, posY, posZ};
  if (setRot) platform::SetLocalEulerAngles(*object, {rotX, rotY, rotZ});
  if (setScale) transform.localScale = {scaleX, scaleY, scaleZ};
  if (setObjLayer) SetObjLayer(uuid, targetLayer, isSetChild);
  // The sprite is requested only once a renderer is found, so an object without one does not cause
  // an atlas to be loaded.
  if (setObjSprite && !atlasName.empty() && !spriteName.empty())
    if (auto renderer = object->GetComponent<platform::SpriteRenderer>())
      renderer->SetSprite(ResMgr::Instance()->GetSprite(atlasName, spriteName));
  if (setSpriteOrder)
    if (auto renderer = object->GetComponent<platform::SpriteRenderer>())
      renderer->Settings().sortingOrder = sortOrder;
  // Activation comes last, so an object being switched on already has its new name, parent,
  // transform and sprite.
  object->SetActive(active);
}

void ObjectManager::SetPosAndRotaAndScaleAndParent(std::int32_t uuid, bool active, const Transform& parent,
                                                   bool worldPositionStays, bool setPos, float posX,
                                                   float posY, float posZ, bool setRot, float rotX,
                                                   float rotY, float rotZ, bool setScale, float scaleX,
                                                   float scaleY, float scaleZ) {
  // The name is empty and the layer, sprite and order flags are false, so the zeros and empty
  // strings beside them are never applied.
  SetAllInOne(uuid, active, "", parent, worldPositionStays, setPos, posX, posY, posZ, setRot, rotX, rotY,
              rotZ, setScale, scaleX, scaleY, scaleZ, false, 0, false, false, "", "", false, 0);
}

}  // namespace zt::resources
