#pragma once
// ObjectUtil (Lua: Zentharo.ObjectUtil): short operations on scene objects and the main camera
// that scripts call instead of many small binding calls. A transform is its scene object here:
// the engine keeps placement on the object, so GetTransform and GetCameraTran return objects.
// A missing object (none, or destroyed) and a missing main camera raise MissingObjectError.
// Positions in world units, angles in degrees. Main thread only.
#include <memory>

#include <glm/vec3.hpp>

#include "platform/assets/texture.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::util {

class ObjectUtil {
 public:
  // The target of LerpCameraPos; keeps its last value between calls.
  static glm::vec3 vec3;

  static void SetActive(platform::GameObject* obj, bool isActice);
  static platform::Handle<platform::GameObject> GetTransform(platform::GameObject* obj);
  // Active itself and every parent active.
  static bool GetObjectActive(platform::GameObject* obj);
  // Writes the camera object to the engine console, then moves it.
  static void SetCameraPos(float x, float y, float z);
  static void SetObjectRotation(platform::GameObject* trans, float x, float y, float z);
  static platform::Handle<platform::GameObject> GetCameraTran();
  static void SetObjectTransform(platform::GameObject* obj, float x, float y, float z);
  // Writes the world position to the engine console.
  static void LogPos(platform::GameObject* obj);
  // Moves the main camera a frame's step (delta time x 5, at most all the way) towards
  // (x, its height, z).
  static void LerpCameraPos(float x, float z);
  // Needs a sprite renderer on `obj`.
  static void SetTexture(platform::GameObject* obj, std::shared_ptr<platform::Sprite> sp2);
  static void SetScale(platform::GameObject* obj, float x, float y, float z);
  // A copy of `prefab` below `parent`; the template's local placement becomes relative to it.
  static platform::Handle<platform::GameObject> AttachChild(platform::GameObject* parent,
                                                            platform::GameObject* prefab);
  // Destroyed at the end of the frame.
  static void Destroy(platform::GameObject* gameObject);
};

}  // namespace zt::util
