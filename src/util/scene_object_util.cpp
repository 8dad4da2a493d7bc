/*
 * Carries out single operations on a scene object or on the main camera. Each call first turns its
 * pointer or the current camera into a reference through one of two local helpers, which raise an
 * error naming the called function, so the code after them needs no null test. The only state kept
 * between calls is the camera target.
 */
#include "util/scene_object_util.hpp"

#include <algorithm>

#include "platform/core/log_console.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/instantiate.hpp"
#include "platform/scene/missing_object.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::util {

namespace {

using platform::GameObject;
using platform::Handle;
using platform::RequireObject;

// The message joins both names, as in "ObjectUtil.SetScale: obj", so a script error shows which
// argument was missing.
GameObject& Need(GameObject* object, const char* member, const char* argument) {
  return RequireObject(object, std::string("ObjectUtil.") + member + ": " + argument);
}

GameObject& MainCameraObject(const char* member) {
  auto camera = platform::Camera::Main();
  if (!camera)
    throw platform::MissingObjectError(std::string("ObjectUtil.") + member + ": there is no main camera");
  return camera->Owner();
}

}  // namespace

glm::vec3 ObjectUtil::vec3{0.0f};

void ObjectUtil::SetActive(GameObject* obj, bool isActice) {
  Need(obj, "SetActive", "obj").SetActive(isActice);
}

Handle<GameObject> ObjectUtil::GetTransform(GameObject* obj) {
  return platform::HandleOf(Need(obj, "GetTransform", "obj"));
}

bool ObjectUtil::GetObjectActive(GameObject* obj) {
  // Can still be false right after SetActive(true), when a parent is inactive.
  return Need(obj, "GetObjectActive", "obj").ActiveInHierarchy();
}

void ObjectUtil::SetCameraPos(float x, float y, float z) {
  GameObject& camera = MainCameraObject("SetCameraPos");
  platform::Console().Log(camera.Name() + " (" + camera.TypeName() + ")");
  platform::SetWorldPosition(camera, {x, y, z});
}

void ObjectUtil::SetObjectRotation(GameObject* trans, float x, float y, float z) {
  platform::SetWorldEulerAngles(Need(trans, "SetObjectRotation", "trans"), {x, y, z});
}

Handle<GameObject> ObjectUtil::GetCameraTran() {
  return platform::HandleOf(MainCameraObject("GetCameraTran"));
}

void ObjectUtil::SetObjectTransform(GameObject* obj, float x, float y, float z) {
  // Sets the position relative to the parent, unlike SetCameraPos, which sets the world position.
  // Under an unrotated, unscaled parent at x = 10, passing x = 1 puts the object at world x = 11.
  Need(obj, "SetObjectTransform", "obj").GetTransform().localPosition = {x, y, z};
}

void ObjectUtil::LogPos(GameObject* obj) {
  platform::Console().Log(platform::VectorText(platform::WorldPosition(Need(obj, "LogPos", "obj"))));
}

void ObjectUtil::LerpCameraPos(float x, float z) {
  GameObject& camera = MainCameraObject("LerpCameraPos");
  const glm::vec3 p = platform::WorldPosition(camera);
  // `vec3` is the class's static member, not the glm type. Using the camera's own height as the
  // target keeps y unchanged.
  vec3 = {x, p.y, z};
  // A frame of 0.02 s gives t = 0.1, so a camera at x = 0 with target 10 moves to 1, then to 1.9.
  // From 0.2 s upwards the clamp holds t at 1, which stops it overshooting.
  const float t = std::clamp(static_cast<float>(platform::Time::DeltaTime()) * 5.0f, 0.0f, 1.0f);
  platform::SetWorldPosition(camera, p + (vec3 - p) * t);
}

void ObjectUtil::SetTexture(GameObject* obj, std::shared_ptr<platform::Sprite> sp2) {
  auto renderer = Need(obj, "SetTexture", "obj").GetComponent<platform::SpriteRenderer>();
  if (!renderer)
    throw platform::MissingObjectError("ObjectUtil.SetTexture: '" + obj->Name() + "' has no SpriteRenderer");
  renderer->SetSprite(std::move(sp2));
}

void ObjectUtil::SetScale(GameObject* obj, float x, float y, float z) {
  Need(obj, "SetScale", "obj").GetTransform().localScale = {x, y, z};
}

Handle<GameObject> ObjectUtil::AttachChild(GameObject* parent, GameObject* prefab) {
  // The parent is checked first, so it is the one reported when both are missing.
  GameObject& under = Need(parent, "AttachChild", "parent");
  return platform::Instantiate(Need(prefab, "AttachChild", "prefab"), platform::HandleOf(under));
}

void ObjectUtil::Destroy(GameObject* gameObject) {
  platform::Destroy(Need(gameObject, "Destroy", "gameObject"));
}

}  // namespace zt::util
