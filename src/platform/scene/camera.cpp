/*
 * Turns the owner's world pose and the camera settings into screen rays and view planes, and finds
 * the scene's main camera. Both geometry methods read the pose afresh through FrameOf and widen
 * horizontal extents by Aspect(), so they follow the object as it moves. Screen size and scene
 * come from Engine::Current().
 */
#include "platform/scene/camera.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::platform {

namespace {
struct Frame {
  glm::vec3 position, forward, right, up;
};
Frame FrameOf(const GameObject& object) {
  glm::quat rotation = WorldRotation(object);
  return {WorldPosition(object), Forward(rotation), Right(rotation), Up(rotation)};
}
}  // namespace

// A set aspect wins over the screen's. The casts come before the division, so 1920x1080 gives
// about 1.78 rather than 1.
float Camera::Aspect() const {
  if (aspect_) return *aspect_;
  const ScreenState& screen = Engine::Current().GetScreen();
  return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

Ray Camera::ScreenPointToRay(float x, float y) const {
  const ScreenState& screen = Engine::Current().GetScreen();
  const Frame f = FrameOf(Owner());
  // Maps pixels to -1..1 across the view: on a screen 800 wide, x = 0, 400 and 800 give -1, 0 and
  // 1. y = 0 is the bottom edge.
  const float sx = 2.0f * x / static_cast<float>(screen.width) - 1.0f;
  const float sy = 2.0f * y / static_cast<float>(screen.height) - 1.0f;
  const float near = settings_.nearClipPlane;
  if (settings_.orthographic) {
    const float size = settings_.orthographicSize;
    // Orthographic rays are parallel: the pixel shifts the origin on the near plane and the
    // direction stays the same. The size is half the view's height.
    glm::vec3 origin = f.position + f.right * (sx * size * Aspect()) + f.up * (sy * size) + f.forward * near;
    return {origin, f.forward};
  }
  // The field of view is the full vertical angle in degrees: 90 with a near distance of 0.5 gives
  // a half height of 0.5.
  const float halfHeight = std::tan(settings_.fieldOfView * kDeg2Rad * 0.5f) * near;
  glm::vec3 origin =
      f.position + f.forward * near + f.right * (sx * halfHeight * Aspect()) + f.up * (sy * halfHeight);
  // The direction runs from the camera through the near-plane point, so the near distance must not
  // be 0, or the two points coincide.
  return {origin, Normalized(origin - f.position)};
}

std::array<Plane, 6> Camera::ViewPlanes() const {
  const Frame f = FrameOf(Owner());
  const float near = settings_.nearClipPlane;
  const float far = settings_.farClipPlane;
  // Order is left, right, bottom, top, near, far, with normals pointing into the view.
  std::array<Plane, 6> planes;
  if (settings_.orthographic) {
    const float h = settings_.orthographicSize;
    const float w = h * Aspect();
    planes[0] = Plane::Through(f.right, f.position - f.right * w);
    planes[1] = Plane::Through(-f.right, f.position + f.right * w);
    planes[2] = Plane::Through(f.up, f.position - f.up * h);
    planes[3] = Plane::Through(-f.up, f.position + f.up * h);
  } else {
    // Each side plane holds the camera's position; its normal is the side's edge direction
    // turned a quarter towards the inside.
    const float t = std::tan(settings_.fieldOfView * kDeg2Rad * 0.5f);
    const float tw = t * Aspect();
    // With a 90 degree field and aspect 1, tw is 1: a point 2 ahead and 2 to the left gives -2 + 2
    // = 0 and lies on this plane.
    planes[0] = Plane::Through(f.right + f.forward * tw, f.position);
    planes[1] = Plane::Through(-f.right + f.forward * tw, f.position);
    planes[2] = Plane::Through(f.up + f.forward * t, f.position);
    planes[3] = Plane::Through(-f.up + f.forward * t, f.position);
  }
  planes[4] = Plane::Through(f.forward, f.position + f.forward * near);
  planes[5] = Plane::Through(-f.forward, f.position + f.forward * far);
  return planes;
}

Handle<Camera> Camera::Main() {
  // The first match in component order wins when several cameras carry the tag; without a match
  // the handle is empty.
  for (const auto& component : Engine::Current().GetScene().AllComponents()) {
    auto camera = HandleCast<Camera>(component);
    if (camera && camera->Enabled() && camera->Owner().ActiveInHierarchy() && camera->Tag() == kMainCameraTag)
      return camera;
  }
  return {};
}

Handle<Camera> CreateMainCamera(std::string name) {
  auto object = GameObject::Create(std::move(name));
  auto camera = object->AddComponent<Camera>();
  // The tag is what Main searches for. Existing tagged cameras keep theirs, so Main may still
  // return one of them.
  camera->SetTag(kMainCameraTag);
  return camera;
}

}  // namespace zt::platform
