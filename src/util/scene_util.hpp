#pragma once
// Util's scene members (Lua: on Zentharo.Util), the generic component helpers for framework code,
// and UnityUtil's screen size. A transform is its scene object (see scene_object_util.hpp).
// Main thread only.
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/texture.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace zt::util {

class SceneUtil {
 public:
  // The descendant at the slash-separated path below `go`, or none. MissingObjectError when
  // `go` is missing.
  static platform::Handle<platform::GameObject> Child(platform::GameObject* go, std::string_view subnode);
  // The same search from `go`'s parent; MissingObjectError when `go` is missing or a root.
  static platform::Handle<platform::GameObject> Peer(platform::GameObject* go, std::string_view subnode);
  // Destroys every child (at the end of the frame), last first; nothing for a missing `go`.
  static void ClearChild(platform::GameObject* go);
  static std::shared_ptr<platform::Material> GetNewMat(const std::shared_ptr<platform::Material>& mat);
  // `rect` in texture pixels; `pivot` a fraction of it.
  static std::shared_ptr<platform::Sprite> SpriteCreate(const std::shared_ptr<platform::Texture2D>& texture,
                                                        platform::SpriteRect rect, glm::vec2 pivot);
  // Seconds until the effect below `transform` ends: -1 when an emitting system loops, else the
  // largest start delay + lifetime (+ duration when it emits over time) of the emitting systems
  // on the object and its active descendants; 0 when none emits.
  static float ParticleSystemLength(platform::GameObject* transform);

  // Destroys every T on `go` (at the end of the frame) and adds a new one; none for a missing `go`.
  template <class T>
  static platform::Handle<T> Add(platform::GameObject* go) {
    if (!go) return {};
    for (const auto& old : go->GetComponents<T>()) platform::Destroy(old);
    return go->AddComponent<T>();
  }
  // The T of the descendant at `subnode` below `go` (an object, or a component's object); none
  // when `go` is missing, the path finds nothing or the descendant has no T.
  template <class T>
  static platform::Handle<T> Get(platform::GameObject* go, std::string_view subnode) {
    if (!go) return {};
    auto found = go->FindChild(subnode);
    return found ? found->GetComponent<T>() : platform::Handle<T>();
  }
  template <class T>
  static platform::Handle<T> Get(platform::Component* go, std::string_view subnode) {
    return go ? Get<T>(&go->Owner(), subnode) : platform::Handle<T>();
  }
};

// Screen size in pixels.
class UnityUtil {
 public:
  static int GetScreenX();
  static int GetScreenY();
};

}  // namespace zt::util
