/*
 * Builds a player for a scene object from its assets and steps it every frame. Init registers the
 * component with the shared registry, which hands back the resources that components with the same
 * animation and materials use together, and builds the player on them. On destruction the player
 * lets go of those resources before the component unregisters, because the last component to leave
 * has them destroyed.
 */
#include "gpuskinning/gpu_skin_player_mono.hpp"

#include <algorithm>

#include "logging/log.hpp"
#include "platform/engine/time.hpp"
#include "resources/res_mgr.hpp"

namespace zt::gpuskinning {

GpuSkinPlayerMonoManager& GpuSkinPlayerMono::playerManager() {
  static GpuSkinPlayerMonoManager manager;
  return manager;
}

GpuSkinAnimationCache& GpuSkinPlayerMono::animationCache() {
  static GpuSkinAnimationCache cache([](const std::string& path) -> std::shared_ptr<platform::Mesh> {
    auto resources = resources::ResMgr::Instance();
    return resources ? resources->GetMesh(path) : nullptr;
  });
  return cache;
}

// Decodes into a local first, so a throw from the cache leaves both members as they were.
void GpuSkinPlayerMono::SetAnimAsset(std::shared_ptr<platform::TuningData> asset) {
  std::shared_ptr<GpuSkinAnimation> decoded = asset ? animationCache().Get(asset) : nullptr;
  anim = std::move(decoded);
  animAsset = std::move(asset);
}

// Clearing IdUsed makes ids start at 1 again. A component destroyed afterwards finds no entry in
// Unregister, which then does nothing.
void ResetGpuSkinning() {
  GpuSkinPlayerMono::animationCache().Clear();
  auto& manager = GpuSkinPlayerMono::playerManager();
  for (auto& r : manager.items) r->Destroy();
  manager.items.clear();
  manager.IdUsed.clear();
  GpuSkinPlayerMono::Version = 2;
}

void GpuSkinPlayerMono::Init() {
  if (player_ || !anim || !platform::IsAlive(mesh) || !platform::IsAlive(mtrl) ||
      !platform::IsAlive(textureRawData))
    return;
  GpuSkinPlayerResources* resources = nullptr;
  playerManager().Register(anim, mesh, mtrl, shadowMtrl, textureRawData, this, resources);
  if (!resources) {
    // The registry said why (raw data that does not fit); wait for assets that do.
    logging::Log::Error("GpuSkinPlayerMono on {0}: no shared resources, the player waits", Owner().Name());
    return;
  }
  // Filled before the setters below run: LODSettingChanged finds a component by comparing Player()
  // with the player, and Player() answers null until player_ is set.
  player_ = std::make_shared<GpuSkinPlayer>(OwnerHandle(), resources);
  player_->SetRootMotionEnabled(rootMotionEnabled);
  player_->SetLODEnabled(lodEnabled);
  player_->SetCullingMode(cullingMode);
  if (!anim->clips.empty()) {
    // With 3 clips, an index of 7 plays clip 2 and an index of -1 plays clip 0.
    const int last = static_cast<int>(anim->clips.size()) - 1;
    player_->Play(anim->clips[static_cast<std::size_t>(std::clamp(defaultPlayingClipIndex, 0, last))].name,
                  false);
  }
}

void GpuSkinPlayerMono::Init(std::shared_ptr<GpuSkinAnimation> newAnim,
                             std::shared_ptr<platform::Mesh> newMesh,
                             std::shared_ptr<platform::Material> newMtrl,
                             std::shared_ptr<platform::TextAsset> newRawData) {
  if (player_) return;
  anim = std::move(newAnim);
  mesh = std::move(newMesh);
  mtrl = std::move(newMtrl);
  textureRawData = std::move(newRawData);
  Init();
}

void GpuSkinPlayerMono::Update() {
  if (!player_) return;
  // Held for the call: an event function may destroy this component, and with it player_.
  const std::shared_ptr<GpuSkinPlayer> player = player_;
  player->Update(static_cast<float>(platform::Time::DeltaTime()) * player->speedScale);
}

void GpuSkinPlayerMono::OnDestroy() {
  if (player_) {
    player_->RemoveAllEvent();
    player_->DetachResources();  // a script may keep the player; it must not reach freed resources
  }
  player_.reset();
  anim.reset();
  mesh.reset();
  mtrl.reset();
  textureRawData.reset();
  playerManager().Unregister(this);
}

void GpuSkinPlayerMono::LogMissingPlayer() const {
  logging::Log::Error("动画丢失" + Owner().Name());
}

void GpuSkinPlayerMono::PlayAnim(const std::string& animName, bool isReStart) {
  if (!player_) return LogMissingPlayer();
  player_->Play(animName, isReStart);
}

// The scale lives on the player, so one built after DeletePlayer starts at 1 again.
void GpuSkinPlayerMono::SetAnimSpeedScale(float speedScale) {
  if (!player_) return LogMissingPlayer();
  player_->speedScale = speedScale;
}

// The component stays in the registry's list, so a later Init builds a new player without adding a
// second culling sphere.
void GpuSkinPlayerMono::DeletePlayer() {
  if (player_) player_->DetachResources();
  player_.reset();
}

}  // namespace zt::gpuskinning
