/*
 * Builds animations whose poses differ by bone and frame, together with raw bytes of the size
 * their texture needs. Animation assembles its two clips through Clip, which takes each matrix
 * from Pose, and RawData reads the size off the finished animation, so a changed width or height
 * must be set before it is called. The two doubles stand in for the scene side: FakeComponent owns
 * its FakePlayer and hands out a plain pointer to it, so the component must outlive any user of
 * that pointer.
 */
#pragma once
// Small baked animations, their matrix data, and doubles of the component and player that the
// shared resources reach through their two links.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "gpuskinning/gpu_skin_player_links.hpp"
#include "gpuskinning/gpu_skin_util.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::gpuskinning::testing {

// A distinct, invertible matrix per seed.
inline glm::mat4 Pose(float seed) {
  // Turns first, then moves: seed 1 turns 10 degrees about Y and shifts by (1, 2, -1). The turn
  // repeats every 36 seeds, but the shift still tells the poses apart.
  return glm::rotate(glm::translate(glm::mat4(1.0f), {seed, 2.0f * seed, -seed}), glm::radians(10.0f * seed),
                     glm::vec3(0, 1, 0));
}

// Full frames of `bones` matrices each.
inline GpuSkinClip Clip(std::string name, int frames, int bones, bool rootMotion, int segmentation) {
  GpuSkinClip clip;
  clip.name = std::move(name);
  clip.fps = 30;
  clip.length = static_cast<float>(frames) / 30.0f;
  clip.rootMotionEnabled = rootMotion;
  clip.pixelSegmentation = segmentation;
  for (int f = 0; f < frames; ++f) {
    GpuSkinFrame frame;
    // Seeds start at 1, so no pose is the identity. Frame 1, bone 0 gets 11; an eleventh bone in
    // frame 0 would get 11 too, so seeds are unique only up to 10 bones.
    for (int b = 0; b < bones; ++b) frame.matrices.push_back(Pose(static_cast<float>(f * 10 + b + 1)));
    clip.frames.push_back(std::move(frame));
  }
  return clip;
}

inline std::shared_ptr<GpuSkinAnimation> Animation(std::string guid, int bones = 4, int width = 256,
                                                   int height = 64) {
  auto anim = std::make_shared<GpuSkinAnimation>();
  anim->guid = std::move(guid);
  anim->bones.resize(static_cast<std::size_t>(bones));
  anim->textureWidth = width;
  anim->textureHeight = height;
  anim->lodDistances = {10, 20, 40};
  anim->clips.push_back(Clip("A", 10, bones, true, 120));
  anim->clips.push_back(Clip("B", 10, bones, true, 300));
  return anim;
}

// Matrix data that fills the animation's texture.
inline std::shared_ptr<platform::TextAsset> RawData(const GpuSkinAnimation& anim) {
  std::string bytes(static_cast<std::size_t>(anim.textureWidth) *
                        static_cast<std::size_t>(anim.textureHeight) * kMatrixTexelBytes,
                    '\0');
  // A period of 251 keeps the pattern out of step with powers of two: byte 0 holds 0 but byte 256
  // holds 5, so shifted data shows.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  return std::make_shared<platform::TextAsset>("matrices", std::move(bytes));
}

class FakePlayer final : public GpuSkinPlayerLink {
 public:
  void SetLODMesh(std::shared_ptr<platform::Mesh> mesh) override { meshes.push_back(std::move(mesh)); }
  void SetVisible(bool on) override { visible = on; }
  bool LODEnabled() const override { return lodEnabled; }

  std::vector<std::shared_ptr<platform::Mesh>> meshes;  // every SetLODMesh, in order
  bool visible = false;
  bool lodEnabled = true;
};

class FakeComponent final : public GpuSkinComponentLink {
 public:
  explicit FakeComponent(platform::Handle<platform::GameObject> object = {}) : object_(std::move(object)) {}
  platform::GameObject* SceneObject() const override { return object_.Get(); }
  // Clearing hasPlayer only hides the player; what it has recorded stays readable through the
  // field.
  GpuSkinPlayerLink* Player() override { return hasPlayer ? &player : nullptr; }

  FakePlayer player;
  bool hasPlayer = true;

 private:
  platform::Handle<platform::GameObject> object_;
};

}  // namespace zt::gpuskinning::testing
