#pragma once
// The stored form of a baked animation: a tuning-data asset holding a JSON document whose "type"
// is "GpuSkinAnimation". Matrices are 16 numbers column by column, quaternions [x, y, z, w],
// level-of-detail meshes bundle paths (null for a missing entry). Missing fields take the
// defaults of the data model (sphere radius 1, no parent bone, identity rotations, zero or empty
// otherwise). Bad documents are refused with an error naming what is wrong, before any sparse
// frame is expanded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "platform/assets/asset_types.hpp"
#include "util/errors.hpp"

namespace zt::gpuskinning {

inline constexpr std::string_view kGpuSkinAnimationType = "GpuSkinAnimation";
// What one animation may hold: bones, and bone matrices over all frames once expanded.
inline constexpr std::size_t kMaxBones = 1024;
inline constexpr std::size_t kMaxFrameMatrices = std::size_t{1} << 20;

// A document that is not a baked animation, or an inconsistent one.
struct GpuSkinAnimationError : util::DataFormatError {
  using util::DataFormatError::DataFormatError;
};

// A mesh by its bundle path; null when there is none.
using GpuSkinMeshResolver = std::function<std::shared_ptr<platform::Mesh>(const std::string& bundlePath)>;

// Throws GpuSkinAnimationError.
std::shared_ptr<GpuSkinAnimation> DecodeGpuSkinAnimation(std::string_view document,
                                                         const GpuSkinMeshResolver& resolveMesh);
// The document of `anim`, with its lodMeshPaths as the mesh references.
std::string EncodeGpuSkinAnimation(const GpuSkinAnimation& anim);

// One decoded animation per loaded data asset, so the expansion and the inverse caches happen once
// per asset. An entry goes when its asset is released or destroyed.
class GpuSkinAnimationCache {
 public:
  explicit GpuSkinAnimationCache(GpuSkinMeshResolver resolveMesh) : resolveMesh_(std::move(resolveMesh)) {}

  // Null for a missing or destroyed asset; throws GpuSkinAnimationError for a bad document.
  std::shared_ptr<GpuSkinAnimation> Get(const std::shared_ptr<platform::TuningData>& asset);
  int Count() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::weak_ptr<platform::TuningData> asset;
    std::shared_ptr<GpuSkinAnimation> anim;
  };
  GpuSkinMeshResolver resolveMesh_;
  std::vector<Entry> entries_;
};

}  // namespace zt::gpuskinning
