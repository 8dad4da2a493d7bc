#pragma once
// A joint object: a child of the player's object that follows one exposed bone.
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::gpuskinning {

class GpuSkinPlayerJoint final : public platform::Component {
 public:
  std::string TypeName() const override { return "GpuSkinPlayerJoint"; }

  void Init(int boneIndex, std::string boneGUID) {
    boneIndex_ = boneIndex;
    boneGUID_ = std::move(boneGUID);
  }
  int BoneIndex() const { return boneIndex_; }
  void SetBoneIndex(int index) { boneIndex_ = index; }
  const std::string& BoneGUID() const { return boneGUID_; }
  // The object whose transform follows the bone.
  platform::GameObject& Transform() { return Owner(); }

 private:
  int boneIndex_ = 0;
  std::string boneGUID_;
};

}  // namespace zt::gpuskinning
