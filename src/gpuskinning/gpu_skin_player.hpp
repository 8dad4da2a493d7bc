#pragma once
// Plays one baked animation on one scene object: clip time to frame index, the material copy of
// the playback state, the frame in the object's property block, cross-fades, root motion, joint
// objects on exposed bones, and animation events. The block, joints, root motion and events are
// touched only when the frame index changes.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "gpuskinning/gpu_skin_player_joint.hpp"
#include "gpuskinning/gpu_skin_player_links.hpp"
#include "gpuskinning/gpu_skin_player_resources.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/render/material_property_block.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace zt::gpuskinning {

// A clip wrap mode other than Once and Loop, where the player evaluates the clip's time.
class GpuSkinNotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Shared with scripts, which may keep it after its component is gone.
class GpuSkinPlayer final : public GpuSkinPlayerLink, public std::enable_shared_from_this<GpuSkinPlayer> {
 public:
  // (player, eventId, eventName).
  using AnimEvent = std::function<void(GpuSkinPlayer&, int, const std::string&)>;
  using State = GpuSkinPlayerResources::MaterialState;

  // Finds or adds the renderer and mesh holder on `attachToThisGo` and gives them the state
  // materials (a shadow slot when `res` has shadow copies) and the base mesh; makes the joints.
  GpuSkinPlayer(platform::Handle<platform::GameObject> attachToThisGo, GpuSkinPlayerResources* res);

  void Play(const std::string& clipName, bool restart);
  void Play(int clipId, bool restart);
  void CrossFade(const std::string& clipName, float fadeLength, bool restart);
  void CrossFade(int clipId, float fadeLength, bool restart);
  void Stop() { isPlaying = false; }
  void Resume() {
    if (playingClip) isPlaying = true;
  }
  // The per-frame step; `timeDelta` is already scaled.
  void Update(float timeDelta);
  void Update_Editor(float /*timeDelta*/) {}
  std::vector<std::string> GetAnimationNames() const;

  // Replaces the event function (the old one is released).
  void AddAnimEvent(AnimEvent action) { onAnimEvent = std::move(action); }
  void RemoveAllEvent() { onAnimEvent = nullptr; }

  // GpuSkinPlayerLink: the base mesh for none or while level of detail is off.
  void SetLODMesh(std::shared_ptr<platform::Mesh> mesh) override;
  void SetVisible(bool on) override { visible = on; }
  bool LODEnabled() const override { return lodEnabled; }

  bool RootMotionEnabled() const { return rootMotionEnabled; }
  void SetRootMotionEnabled(bool on);
  GPUSKinningCullingMode CullingMode() const { return cullingMode; }
  void SetCullingMode(GPUSKinningCullingMode mode) { cullingMode = mode; }
  bool Visible() const { return visible; }
  void SetLODEnabled(bool on);
  bool IsPlaying() const { return isPlaying; }
  std::optional<std::string> PlayingClipName() const;
  int WrapMode() const;
  glm::vec3 Position() const;
  glm::vec3 LocalPosition() const;
  const std::vector<platform::Handle<GpuSkinPlayerJoint>>& Joints() const;
  bool IsTimeAtTheEndOfLoop() const;
  float NormalizedTime() const;
  void SetNormalizedTime(float value);

  // Script setters of the look: each writes the block and applies it to slot 0 (the shadow ones to
  // slot 1, only with a shadow slot); nothing without a renderer.
  void SetColorAndStrength(glm::vec4 color, float strength);
  void SetStateColorAndStrength(glm::vec4 color, float strength);
  void ResetStateColorAndStrength();
  void SetModelFade(float fade);
  void SetShadowPlanePosY(float y);
  void SetShadowColor(glm::vec4 color);
  // "_ShadowColorAlpha" of the slot-1 material times `alpha`.
  void SetShadowAlpha(float alpha);
  // Moves the shadow plane to y + 0.02 when y changes by more than 0.05, then the object.
  void SetLocalPosWithShadow(float x, float y, float z);
  // The offset of looping clips with individual differences. The random and time setters do
  // nothing without a playing clip.
  void SetTimeDiff(bool diff);
  void SetTimeDiff(float offset) { timeDiff = offset; }
  float GetTimeDiff() const { return timeDiff; }
  void SetNormalDiff(float scale);
  void SetNormalTime(float normalTime);

  // The frame index of the playing clip now (0 without one); throws GpuSkinNotImplementedError
  // for an unsupported wrap mode.
  int FrameIndex() const;
  State CurrentState() const;
  bool HasShadowSlot() const { return sharedMaterials.size() == 2; }
  // The component is going away with the shared resources: the player keeps running on nothing.
  void DetachResources() { res = nullptr; }

  platform::Handle<platform::GameObject> go;
  platform::Handle<platform::MeshRenderer> mr;
  platform::Handle<platform::MeshFilter> mf;
  GpuSkinPlayerResources* res;
  platform::MaterialPropertyBlock mpb;
  std::vector<std::shared_ptr<platform::Material>> sharedMaterials;
  GpuSkinClip* playingClip = nullptr;
  float time = 0.0f;
  float timeDiff = 0.0f;
  bool isPlaying = false;
  float speedScale = 1.0f;
  GpuSkinClip* lastPlayedClip = nullptr;
  float lastPlayedTime = 0.0f;
  float crossFadeTime = -1.0f;
  float crossFadeProgress = 0.0f;
  GpuSkinClip* lastPlayingClip = nullptr;
  int lastPlayingFrameIndex = -1;
  bool rootMotionEnabled = false;
  int rootMotionFrameIndex = -1;
  bool editorResetTime = false;
  AnimEvent onAnimEvent;
  GPUSKinningCullingMode cullingMode = GPUSKinningCullingMode::CullUpdateTransforms;
  bool visible = true;
  bool lodEnabled = true;
  std::optional<std::vector<platform::Handle<GpuSkinPlayerJoint>>> joints;

 private:
  GpuSkinClip* ClipNamed(const std::string& name) const;
  GpuSkinClip* ClipAt(int id) const;
  void StartIfDue(GpuSkinClip* clip, bool restart);
  void CrossFadeTo(GpuSkinClip* clip, float fadeLength, bool restart);
  void SetNewPlayingClip(GpuSkinClip* clip, bool restart);
  float CurrentTime() const;
  int CrossFadeFrameIndex() const;
  bool Fading() const;
  void UpdateMaterial(float dt, GpuSkinMaterial& mtrl, GpuSkinMaterial* shadowMtrl);
  void ApplyRootMotion(const GpuSkinFrame* frame, float weight, bool withRotation);
  void RaiseEvent(const GpuSkinClip* clip, int frameIndex);
  void ConstructJoints();
  platform::MeshRenderer* LookRenderer(int slot);
  void UpdateJoints(GpuSkinFrame& frame);

  std::shared_ptr<GpuSkinAnimation> anim_;  // kept while the player lives: its clips are ours
  std::shared_ptr<platform::Mesh> baseMesh_;
};

}  // namespace zt::gpuskinning
