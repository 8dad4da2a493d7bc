#pragma once
// The baked animation the players read: bones, clips, frames and events, made ahead of time by
// an editor tool. Frames come in full form (one matrix per bone) or sparse form (only the matrices
// the processor needs); the sparse form is expanded once per asset, in place.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/asset_types.hpp"

namespace zt::gpuskinning {

enum class GpuSkinWrapMode { Once = 0, Loop = 1 };
enum class GPUSKinningCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

struct GpuSkinBounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
};

struct GpuSkinBone {
  glm::mat4 bindpose{1.0f};
  int parentBoneIndex = -1;
  std::vector<int> childrenBonesIndices;
  glm::mat4 animationMatrix{1.0f};  // editor-side working matrix; unused in the game
  std::string name;
  std::string guid;
  bool isExposed = false;

  // The inverse bind pose, worked out on first use and kept.
  const glm::mat4& BindposeInv();

  bool bindposeInvInit = false;
  glm::mat4 bindposeInv{0.0f};
};

struct GpuSkinFrame {
  std::vector<glm::mat4> smallMatrices;
  std::vector<int> smallMatricesIndex;
  std::vector<glm::mat4> matrices;
  glm::quat rootMotionDeltaPositionQ{1.0f, 0.0f, 0.0f, 0.0f};
  float rootMotionDeltaPositionL = 0.0f;
  glm::quat rootMotionDeltaRotation{1.0f, 0.0f, 0.0f, 0.0f};

  // The inverse of matrices[rootBoneIndex], worked out on first use and kept: later calls get the
  // kept matrix whatever index they pass. None while nothing is kept and the frame has no matrix
  // at that index (null then).
  const glm::mat4* RootMotionInv(int rootBoneIndex);

  bool rootMotionInvInit = false;
  glm::mat4 rootMotionInv{0.0f};
};

struct GpuSkinAnimEvent {
  int frameIndex = 0;
  int eventId = 0;  // 0: never fires
  std::string eventName;

  // Descending by frame index: -1 when this one's frame is later, 1 when earlier, 0 when equal.
  int CompareTo(const GpuSkinAnimEvent& other) const;
};

struct GpuSkinClip {
  std::string name;
  float length = 0.0f;
  int fps = 0;
  int wrapMode =
      static_cast<int>(GpuSkinWrapMode::Once);  // other values are kept, and refused where evaluated
  std::vector<GpuSkinFrame> frames;
  int pixelSegmentation = 0;
  bool rootMotionEnabled = false;
  bool individualDifferenceEnabled = false;
  std::vector<GpuSkinAnimEvent> events;

  // The integer part of length x fps, in single precision.
  int FrameCount() const;
};

struct GpuSkinAnimation {
  std::string guid;
  std::vector<GpuSkinBone> bones;
  int rootBoneIndex = 0;
  std::vector<GpuSkinClip> clips;
  GpuSkinBounds bounds;
  int textureWidth = 0;
  int textureHeight = 0;
  std::vector<float> lodDistances;
  std::vector<std::shared_ptr<platform::Mesh>> lodMeshes;  // an entry may be missing
  std::vector<std::string> lodMeshPaths;                   // the bundle paths they were resolved from
  float sphereRadius = 1.0f;
};

// Throws std::invalid_argument naming the clip and frame when a sparse frame lists a bone outside
// the animation or its two arrays differ in length.
void CheckSparseFrames(const GpuSkinAnimation& anim);

// Gives each sparse frame without matrices one matrix per bone: zero where the sparse form lists
// none. Frames with matrices, or with neither form, stay. Checks each index as it goes (the error
// of CheckSparseFrames), changing nothing in the failing frame.
void ExpandSparseFrames(GpuSkinAnimation& anim);

}  // namespace zt::gpuskinning
