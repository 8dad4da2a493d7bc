/*
 * Tests and expands sparse frames, and keeps inverse matrices that are worked out on first use. A
 * frame counts as sparse while it has bone indices but no full matrices; expansion fills the full
 * list in place, so a second pass finds nothing left to do. Each inverse sits behind a flag and is
 * not recomputed if its source matrix changes later.
 */
#include "gpuskinning/gpu_skin_animation.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/scene/vector_math.hpp"

namespace zt::gpuskinning {
namespace {

bool NeedsExpansion(const GpuSkinFrame& frame) {
  return frame.matrices.empty() && !frame.smallMatricesIndex.empty();
}

void CheckFrame(const GpuSkinFrame& frame, const GpuSkinClip& clip, std::size_t frameIndex,
                std::size_t bones) {
  const auto where = [&] { return "clip \"" + clip.name + "\" frame " + std::to_string(frameIndex); };
  // Equal lengths let the expansion walk both arrays with one counter.
  if (frame.smallMatrices.size() != frame.smallMatricesIndex.size())
    throw std::invalid_argument(where() + ": " + std::to_string(frame.smallMatricesIndex.size()) +
                                " sparse bone indices for " + std::to_string(frame.smallMatrices.size()) +
                                " matrices");
  for (int index : frame.smallMatricesIndex)
    if (index < 0 || static_cast<std::size_t>(index) >= bones)
      throw std::invalid_argument(where() + ": sparse bone index " + std::to_string(index) + " outside the " +
                                  std::to_string(bones) + " bones");
}

}  // namespace

const glm::mat4& GpuSkinBone::BindposeInv() {
  if (!bindposeInvInit) {
    bindposeInv = platform::InverseOrZero(bindpose);
    bindposeInvInit = true;
  }
  return bindposeInv;
}

const glm::mat4* GpuSkinFrame::RootMotionInv(int rootBoneIndex) {
  if (!rootMotionInvInit) {
    // The flag stays unset on this path, so a later call can succeed once the frame has been
    // expanded.
    if (rootBoneIndex < 0 || static_cast<std::size_t>(rootBoneIndex) >= matrices.size()) return nullptr;
    rootMotionInv = platform::InverseOrZero(matrices[static_cast<std::size_t>(rootBoneIndex)]);
    rootMotionInvInit = true;
  }
  return &rootMotionInv;
}

int GpuSkinAnimEvent::CompareTo(const GpuSkinAnimEvent& other) const {
  if (frameIndex > other.frameIndex) return -1;
  if (frameIndex < other.frameIndex) return 1;
  return 0;
}

int GpuSkinClip::FrameCount() const {
  // 1.5 s at 30 fps gives 45 frames; 0.99 s at 10 fps gives 9.9, cut to 9. The negated test below
  // also catches NaN.
  const float frames = length * static_cast<float>(fps);
  // Past the range of int the cast is undefined: such a clip counts as having no frames.
  if (!(std::fabs(frames) < 2147483648.0f)) return 0;
  return static_cast<int>(std::trunc(frames));
}

void CheckSparseFrames(const GpuSkinAnimation& anim) {
  for (const auto& clip : anim.clips)
    for (std::size_t f = 0; f < clip.frames.size(); ++f)
      if (NeedsExpansion(clip.frames[f])) CheckFrame(clip.frames[f], clip, f, anim.bones.size());
}

void ExpandSparseFrames(GpuSkinAnimation& anim) {
  const std::size_t bones = anim.bones.size();
  for (auto& clip : anim.clips)
    for (std::size_t f = 0; f < clip.frames.size(); ++f) {
      GpuSkinFrame& frame = clip.frames[f];
      if (!NeedsExpansion(frame)) continue;
      // A throw here leaves this frame sparse, while frames handled before it stay expanded.
      CheckFrame(frame, clip, f, bones);
      frame.matrices.assign(bones, glm::mat4(0.0f));
      // With 4 bones and indices {2, 0}, slots 2 and 0 are filled and 1 and 3 stay zero. A
      // repeated index keeps its last matrix.
      for (std::size_t k = 0; k < frame.smallMatricesIndex.size(); ++k)
        frame.matrices[static_cast<std::size_t>(frame.smallMatricesIndex[k])] = frame.smallMatrices[k];
    }
}

}  // namespace zt::gpuskinning
