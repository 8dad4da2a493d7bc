#include "gpuskinning/component_builders.hpp"

#include <memory>
#include <string>

#include "gpuskinning/gpu_skin_animation_codec.hpp"
#include "gpuskinning/gpu_skin_player_joint.hpp"
#include "gpuskinning/gpu_skin_player_mono.hpp"

namespace zt::gpuskinning {

void AddGpuSkinningComponentBuilders(platform::ComponentBuilders& builders) {
  builders.Add(
      "GpuSkinPlayerMono", [](const platform::ComponentFields& f) -> std::unique_ptr<platform::Component> {
        auto mono = std::make_unique<GpuSkinPlayerMono>();
        std::shared_ptr<platform::TuningData> anim;
        f.ReadAsset("anim", anim);
        // A document that is no animation is refused as this field, so the template is named.
        try {
          if (anim) mono->SetAnimAsset(std::move(anim));
        } catch (const GpuSkinAnimationError& e) {
          throw platform::FieldKindError("anim", e.what());
        }
        f.ReadAsset("mesh", mono->mesh);
        f.ReadAsset("mtrl", mono->mtrl);
        f.ReadAsset("shadowMtrl", mono->shadowMtrl);
        f.ReadAsset("textureRawData", mono->textureRawData);
        f.Read("animPath", mono->animPath);
        f.Read("meshPath", mono->meshPath);
        f.Read("mtrlPath", mono->mtrlPath);
        f.Read("defaultPlayingClipIndex", mono->defaultPlayingClipIndex);
        f.Read("rootMotionEnabled", mono->rootMotionEnabled);
        f.Read("lodEnabled", mono->lodEnabled);
        int cullingMode = static_cast<int>(mono->cullingMode);
        f.Read("cullingMode", cullingMode);
        if (cullingMode < 0 || cullingMode > static_cast<int>(GPUSKinningCullingMode::CullCompletely))
          throw platform::FieldKindError("cullingMode",
                                         "must be 0, 1 or 2, not " + std::to_string(cullingMode));
        mono->cullingMode = static_cast<GPUSKinningCullingMode>(cullingMode);
        return mono;
      });
  builders.Add("GpuSkinPlayerJoint",
               [](const platform::ComponentFields& f) -> std::unique_ptr<platform::Component> {
                 auto joint = std::make_unique<GpuSkinPlayerJoint>();
                 int boneIndex = 0;
                 std::string boneGUID;
                 f.Read("boneIndex", boneIndex);
                 f.Read("boneGUID", boneGUID);
                 joint->Init(boneIndex, std::move(boneGUID));
                 return joint;
               });
}

}  // namespace zt::gpuskinning
