#pragma once
// What the players of one baked animation with the same materials share: the matrix texture, six
// material copies (one per keyword state) and six shadow copies, and one culling service whose
// spheres follow the players and whose distance bands choose level-of-detail meshes. Per-player
// values go to each player's property block instead, so one state's players share a material.
#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "gpuskinning/gpu_skin_execute_once_per_frame.hpp"
#include "gpuskinning/gpu_skin_grow_list.hpp"
#include "gpuskinning/gpu_skin_material.hpp"
#include "gpuskinning/gpu_skin_player_links.hpp"
#include "platform/assets/material.hpp"
#include "platform/assets/texture.hpp"
#include "platform/render/culling_group.hpp"
#include "platform/render/material_property_block.hpp"

namespace zt::gpuskinning {

// Shader property ids, looked up when the first resources object is made.
struct GpuSkinShaderIds {
  int textureMatrix;                              // "_GpuSkin_TextureMatrix"
  int textureSizeNumPixelsPerFrame;               // "_GpuSkin_TextureSize_NumPixelsPerFrame"
  int frameIndexPixelSegmentation;                // "_GpuSkin_FrameIndex_PixelSegmentation"
  int rootMotion;                                 // "_GpuSkin_RootMotion"
  int rootMotionCrossFade;                        // "_GpuSkin_RootMotion_CrossFade"
  int frameIndexPixelSegmentationBlendCrossFade;  // "_GpuSkin_FrameIndex_PixelSegmentation_Blend_CrossFade"
  static const GpuSkinShaderIds& Get();
};

class GpuSkinPlayerResources {
 public:
  enum class MaterialState {
    RootOn_BlendOff = 0,
    RootOn_BlendOn_CrossFadeRootOn = 1,
    RootOn_BlendOn_CrossFadeRootOff = 2,
    RootOff_BlendOff = 3,
    RootOff_BlendOn_CrossFadeRootOn = 4,
    RootOff_BlendOn_CrossFadeRootOff = 5,
    Count = 6,
  };
  static constexpr int kStates = static_cast<int>(MaterialState::Count);
  static const std::array<const char*, kStates> keywords;
  static constexpr int kCullingBoundsIncrement = 100;

  explicit GpuSkinPlayerResources(int id);
  GpuSkinPlayerResources(const GpuSkinPlayerResources&) = delete;
  GpuSkinPlayerResources& operator=(const GpuSkinPlayerResources&) = delete;

  // Makes the copies unless they exist: render queue 4000 + id (3300 + id for shadow copies),
  // instancing on, named by the state's keyword (+ "_Shadow"), only that keyword enabled.
  void InitMaterial(const std::shared_ptr<platform::Material>& source,
                    const std::shared_ptr<platform::Material>& shadow, platform::HideFlags flags);
  static void EnableKeywords(int ki, GpuSkinMaterial& mtrl);
  // Null when there are no copies (no shadow copies without a shadow material).
  GpuSkinMaterial* GetMaterial(MaterialState state);
  GpuSkinMaterial* GetShadowMaterial(MaterialState state);

  // Called by every player on every update; the shared work runs once per rendered frame.
  void Update(float deltaTime, GpuSkinMaterial& mtrl, GpuSkinMaterial* shadowMtrl);
  // The player's own values: frame, root motion and cross-fade. Values set earlier stay in the
  // block when a call skips them.
  void UpdatePlayingData(platform::MaterialPropertyBlock& block, const GpuSkinClip& playingClip,
                         int frameIndex, GpuSkinFrame& frame, bool rootMotionEnabled,
                         GpuSkinClip* lastPlayedClip, int crossFadeFrameIndex, float crossFadeTime,
                         float crossFadeProgress);
  static bool IsCrossFadeBlending(const GpuSkinClip* lastPlayedClip, float crossFadeTime,
                                  float crossFadeProgress);
  // crossFadeProgress / crossFadeTime within [0, 1]; 0 for a result that is not a number.
  static float CrossFadeBlendFactor(float crossFadeProgress, float crossFadeTime);

  void AddCullingBounds();
  void RemoveCullingBounds(int index);
  void UpdateCullingBounds();
  void LODSettingChanged(GpuSkinPlayerLink* player);
  void SetLODMeshByDistanceIndex(int index, GpuSkinPlayerLink* player);

  void Destroy();

  int id;  // 1..1999; 0 when all were in use
  std::shared_ptr<GpuSkinAnimation> anim;
  std::shared_ptr<platform::Mesh> mesh;
  std::shared_ptr<platform::Texture2D> texture;
  std::vector<GpuSkinComponentLink*> players;            // index i owns culling sphere i
  std::unique_ptr<platform::CullingGroup> cullingGroup;  // disposed with the resources
  GpuSkinGrowList<platform::BoundingSphere> cullingBounds{kCullingBoundsIncrement};
  std::shared_ptr<platform::Material> originalMtrl;
  std::shared_ptr<platform::Material> originalShadowMtrl;
  std::vector<GpuSkinMaterial> mtrls;        // kStates, or none before InitMaterial
  std::vector<GpuSkinMaterial> shadowMtrls;  // kStates, or none without a shadow material
  GpuSkinExecuteOncePerFrame executeOncePerFrame;

 private:
  void OnCullingStateChanged(const platform::CullingGroupEvent& event);
  void SetSharedValues(platform::Material& material) const;
  std::vector<GpuSkinMaterial> MakeCopies(const std::shared_ptr<platform::Material>& source,
                                          const char* suffix, int queue, platform::HideFlags flags) const;
};

}  // namespace zt::gpuskinning
