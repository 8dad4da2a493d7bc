#pragma once
// The component that puts a GPU-skinned animation on a scene object: it registers with the one
// registry when it wakes (or when a script hands it the assets), makes the player, starts the
// default clip, advances the player every frame and unregisters when destroyed.
#include <memory>
#include <string>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "gpuskinning/gpu_skin_animation_codec.hpp"
#include "gpuskinning/gpu_skin_player.hpp"
#include "gpuskinning/gpu_skin_player_links.hpp"
#include "gpuskinning/gpu_skin_player_mono_manager.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/engine/component.hpp"

namespace zt::gpuskinning {

class GpuSkinPlayerMono final : public platform::Component, public GpuSkinComponentLink {
 public:
  static inline int Version = 2;
  // The one registry; emptied by ResetGpuSkinning.
  static GpuSkinPlayerMonoManager& playerManager();
  // One decoded animation per data asset, level-of-detail meshes from the resource manager;
  // emptied by ResetGpuSkinning.
  static GpuSkinAnimationCache& animationCache();
  // `asset` decoded (through the cache) into `anim`; none clears both. Throws
  // GpuSkinAnimationError for a bad document, changing nothing.
  void SetAnimAsset(std::shared_ptr<platform::TuningData> asset);

  std::string TypeName() const override { return "GpuSkinPlayerMono"; }
  void Awake() override { Init(); }
  void Update() override;
  void OnDestroy() override;

  // Builds the player once all four assets are there; does nothing once one exists.
  void Init();
  void Init(std::shared_ptr<GpuSkinAnimation> anim, std::shared_ptr<platform::Mesh> mesh,
            std::shared_ptr<platform::Material> mtrl, std::shared_ptr<platform::TextAsset> textureRawData);
  // Without a player these log "动画丢失" followed by the object's name, at error level.
  void PlayAnim(const std::string& animName, bool isReStart);
  void SetAnimSpeedScale(float speedScale);
  // Drops the player (which keeps running on nothing); the registration stays.
  void DeletePlayer();
  void Update_Editor(float /*deltaTime*/) {}
  // The script-visible player (none before Init or after DeletePlayer).
  const std::shared_ptr<GpuSkinPlayer>& GetPlayer() const { return player_; }

  // GpuSkinComponentLink
  platform::GameObject* SceneObject() const override { return LiveOwner(); }
  GpuSkinPlayerLink* Player() override { return player_.get(); }

  // Set in the editor (templates) or by scripts before Init. Scripts and templates hand the
  // animation as its data asset (animAsset), decoded through animationCache().
  std::shared_ptr<GpuSkinAnimation> anim;
  std::shared_ptr<platform::TuningData> animAsset;
  std::shared_ptr<platform::Mesh> mesh;
  std::shared_ptr<platform::Material> mtrl;
  std::shared_ptr<platform::Material> shadowMtrl;
  std::shared_ptr<platform::TextAsset> textureRawData;
  std::string animPath, meshPath, mtrlPath;  // the game does not read them
  int defaultPlayingClipIndex = 0;
  bool rootMotionEnabled = false;
  bool lodEnabled = true;
  GPUSKinningCullingMode cullingMode = GPUSKinningCullingMode::AlwaysAnimate;

 private:
  void LogMissingPlayer() const;
  std::shared_ptr<GpuSkinPlayer> player_;
};

// For tests: the registry emptied and Version back to 2, as in a fresh process.
void ResetGpuSkinning();

}  // namespace zt::gpuskinning
