#pragma once
// Animations the way the game gets them: encoded with the animation codec into a bundle file of
// their own, the bundle loaded back through the asset-bundle layer, and its data asset decoded
// through the cache the player component uses.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "gpuskinning/gpu_skin_animation_codec.hpp"
#include "gpuskinning/gpu_skin_player_mono.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"

namespace zt::gpuskinning::testing {

class AnimationBundles {
 public:
  static constexpr const char* kAssetPath = "anims/anim.asset";

  // Bundle files go into `folder`, the test's own.
  explicit AnimationBundles(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Unloads the bundles, destroying the assets read from them.
  ~AnimationBundles() {
    for (const auto& bundle : bundles_)
      if (bundle->Alive()) bundle->Unload(true);
  }
  AnimationBundles(const AnimationBundles&) = delete;
  AnimationBundles& operator=(const AnimationBundles&) = delete;

  // `anim` written into a new bundle and read back as its data asset.
  std::shared_ptr<platform::TuningData> Write(const GpuSkinAnimation& anim) {
    const std::string name = "skin" + std::to_string(bundles_.size());
    const std::filesystem::path file = folder_ / name;
    platform::BundleWriter(name)
        .Add(kAssetPath, platform::TuningData(anim.guid, EncodeGpuSkinAnimation(anim)))
        .Write(file);
    auto bundle = platform::AssetBundle::LoadFromFile(file.string());
    if (!bundle) throw std::runtime_error("the bundle " + file.string() + " did not load");
    bundles_.push_back(bundle);
    auto asset = bundle->LoadAsset<platform::TuningData>(kAssetPath);
    if (!asset) throw std::runtime_error("the bundle " + file.string() + " holds no animation");
    return asset;
  }

  // The data asset of `anim`, which becomes that asset's decoded animation. An animation that is
  // the last one decoded here is not written again, so changes made to it after the first call
  // stay the in-memory changes of the animation the players share.
  std::shared_ptr<platform::TuningData> Load(std::shared_ptr<GpuSkinAnimation>& anim) {
    if (lastAsset_ && anim == lastDecoded_) return lastAsset_;
    auto asset = Write(*anim);
    anim = GpuSkinPlayerMono::animationCache().Get(asset);
    lastAsset_ = asset;
    lastDecoded_ = anim;
    return asset;
  }

 private:
  std::filesystem::path folder_;
  std::vector<std::shared_ptr<platform::AssetBundle>> bundles_;
  std::shared_ptr<platform::TuningData> lastAsset_;
  std::shared_ptr<GpuSkinAnimation> lastDecoded_;
};

}  // namespace zt::gpuskinning::testing
