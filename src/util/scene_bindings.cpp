// Script bindings of the scene helpers. A transform is its scene object. Rect and Vector2
// arguments are the kit's value types (Engine.Rect, Engine.Vector2 or any table with their fields).
#include "util/scene_bindings.hpp"

#include "lua/kit.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "util/scene_object_util.hpp"
#include "util/scene_util.hpp"

namespace zt::util {

namespace {

using platform::GameObject;

void RegisterSceneTypes(lua_State* L) {
  using platform::Asset;
  lua::ClassBinder<Asset>(L, "Engine", "Asset").Property("name", [](const Asset& a) { return a.Name(); });
  lua::ClassBinder<platform::Texture2D>(L, "Engine", "Texture2D")
      .Base<Asset>()
      .Property("width", &platform::Texture2D::Width)
      .Property("height", &platform::Texture2D::Height);
  lua::ClassBinder<platform::Sprite>(L, "Engine", "Sprite")
      .Base<Asset>()
      .Property("texture", [](const platform::Sprite& s) { return s.Texture(); });
  lua::ClassBinder<platform::Material>(L, "Engine", "Material")
      .Base<Asset>()
      .Property("shader", [](const platform::Material& m) { return m.Data().shader; });

  using platform::Component;
  lua::ClassBinder<platform::Camera>(L, "Engine", "Camera")
      .Base<Component>()
      .Property(
          "tag", [](const platform::Camera& c) { return c.Tag(); },
          [](platform::Camera& c, std::string tag) { c.SetTag(std::move(tag)); })
      .Property(
          "orthographic", [](const platform::Camera& c) { return c.Settings().orthographic; },
          [](platform::Camera& c, bool on) { c.Settings().orthographic = on; })
      .Property(
          "orthographicSize", [](const platform::Camera& c) { return c.Settings().orthographicSize; },
          [](platform::Camera& c, float size) { c.Settings().orthographicSize = size; })
      .Property(
          "fieldOfView", [](const platform::Camera& c) { return c.Settings().fieldOfView; },
          [](platform::Camera& c, float degrees) { c.Settings().fieldOfView = degrees; })
      .Property(
          "nearClipPlane", [](const platform::Camera& c) { return c.Settings().nearClipPlane; },
          [](platform::Camera& c, float distance) { c.Settings().nearClipPlane = distance; })
      .Property(
          "farClipPlane", [](const platform::Camera& c) { return c.Settings().farClipPlane; },
          [](platform::Camera& c, float distance) { c.Settings().farClipPlane = distance; })
      .Property(
          "aspect", [](const platform::Camera& c) { return c.Aspect(); },
          [](platform::Camera& c, float aspect) { c.SetAspect(aspect); })
      // camera:ScreenPointToRay(position): a pixel's z is ignored, as the ray starts on the near plane.
      .Method("ScreenPointToRay",
              [](const platform::Camera& c, glm::vec3 p) { return c.ScreenPointToRay(p.x, p.y); });
  lua::ClassBinder<platform::SpriteRenderer>(L, "Engine", "SpriteRenderer")
      .Base<Component>()
      .Property(
          "sprite", [](const platform::SpriteRenderer& r) { return r.GetSprite(); },
          [](platform::SpriteRenderer& r, std::shared_ptr<platform::Sprite> s) {
            r.SetSprite(std::move(s));
          });
  lua::ClassBinder<platform::ParticleSystem>(L, "Engine", "ParticleSystem")
      .Base<Component>()
      .Property("isPlaying", &platform::ParticleSystem::IsPlaying)
      .Method("Play", &platform::ParticleSystem::Play)
      .Method("Stop", &platform::ParticleSystem::Stop);
}

}  // namespace

void RegisterSceneBindings(lua_State* L) {
  RegisterSceneTypes(L);
  RegisterGameObjectComponents(L);

  lua::ClassBinder<void>(L, "Zentharo", "ObjectUtil")
      .Static("SetActive", &ObjectUtil::SetActive)
      .Static("GetTransform", &ObjectUtil::GetTransform)
      .Static("GetObjectActive", &ObjectUtil::GetObjectActive)
      .Static("SetCameraPos", &ObjectUtil::SetCameraPos)
      .Static("SetObjectRotation", &ObjectUtil::SetObjectRotation)
      .Static("GetCameraTran", &ObjectUtil::GetCameraTran)
      .Static("SetObjectTransform", &ObjectUtil::SetObjectTransform)
      .Static("LogPos", &ObjectUtil::LogPos)
      .Static("LerpCameraPos", &ObjectUtil::LerpCameraPos)
      .Static("SetTexture", &ObjectUtil::SetTexture)
      .Static("SetScale", &ObjectUtil::SetScale)
      .Static("AttachChild", &ObjectUtil::AttachChild)
      .Static("Destroy", &ObjectUtil::Destroy);

  lua::ClassBinder<void>(L, "Zentharo", "Util")
      .Static("Child", &SceneUtil::Child)
      .Static("Peer", &SceneUtil::Peer)
      .Static("ClearChild", &SceneUtil::ClearChild)
      .Static("GetNewMat", &SceneUtil::GetNewMat)
      .Static("SpriteCreate", &SceneUtil::SpriteCreate)
      .Static("ParticleSystemLength", &SceneUtil::ParticleSystemLength);
}

}  // namespace zt::util
