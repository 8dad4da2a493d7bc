/*
 * Finds, clears and measures parts of a scene object's hierarchy, and passes material copies,
 * sprite creation and screen size on to the platform layer. The lookups and the length query raise
 * an error for a missing object, whereas clearing children ignores it.
 */
#include "util/scene_util.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/screen.hpp"
#include "platform/scene/asset_copies.hpp"
#include "platform/scene/components_in_children.hpp"
#include "platform/scene/missing_object.hpp"
#include "platform/scene/particle_system.hpp"

namespace zt::util {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> SceneUtil::Child(GameObject* go, std::string_view subnode) {
  return platform::RequireObject(go, "Util.Child: go").FindChild(subnode);
}

Handle<GameObject> SceneUtil::Peer(GameObject* go, std::string_view subnode) {
  auto parent = platform::RequireObject(go, "Util.Peer: go").Parent();
  if (!parent) throw platform::MissingObjectError("Util.Peer: '" + go->Name() + "' has no parent");
  // The search starts at the parent, so a plain name finds a sibling, or `go` itself if the name
  // is its own.
  return parent->FindChild(subnode);
}

void SceneUtil::ClearChild(GameObject* go) {
  if (!go) return;
  // Counting down keeps the lower indices valid even if a child leaves the list. With no children
  // the test fails at once.
  for (std::size_t i = go->ChildCount(); i-- > 0;) platform::Destroy(go->Child(i));
}

std::shared_ptr<platform::Material> SceneUtil::GetNewMat(const std::shared_ptr<platform::Material>& mat) {
  return platform::CopyMaterial(mat);
}

std::shared_ptr<platform::Sprite> SceneUtil::SpriteCreate(const std::shared_ptr<platform::Texture2D>& texture,
                                                          platform::SpriteRect rect, glm::vec2 pivot) {
  return platform::CreateSprite(texture, rect, pivot);
}

float SceneUtil::ParticleSystemLength(GameObject* transform) {
  const GameObject& root = platform::RequireObject(transform, "Util.ParticleSystemLength: transform");
  float result = 0.0f;
  for (const auto& system : platform::ComponentsInChildren<platform::ParticleSystem>(root, false)) {
    // Tested before the loop flag, so a looping system that does not emit cannot cause -1.
    if (!system->Emission().enabled) continue;
    const auto& main = system->Main();
    if (main.loop) return -1.0f;
    const float delay = main.startDelayMultiplier;
    // The longer of the two counts, not their sum: delay 1, duration 5 and lifetime 2 give 6, or 3
    // when the rate is 0.
    const float life = system->Emission().rateOverTimeMultiplier > 0
                           ? std::max(main.duration, main.startLifetimeMultiplier)
                           : main.startLifetimeMultiplier;
    result = std::max(result, delay + life);
  }
  return result;
}

int UnityUtil::GetScreenX() {
  return platform::Screen::Width();
}

int UnityUtil::GetScreenY() {
  return platform::Screen::Height();
}

}  // namespace zt::util
