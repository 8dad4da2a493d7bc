/*
 * Moves a clip from Unloaded to Loaded, directly or by way of Loading. FinishLoading acts only on
 * a clip already in Loading, so a request for the data has to come before it.
 */
#include "platform/assets/asset_types.hpp"

namespace zt::platform {

bool AudioClip::LoadAudioData() {
  if (Destroyed()) return false;
  if (loadState_ == AudioDataLoadState::Unloaded)
    loadState_ = Data().loadInBackground ? AudioDataLoadState::Loading : AudioDataLoadState::Loaded;
  return loadState_ == AudioDataLoadState::Loaded;
}

void AudioClip::FinishLoading() {
  if (!Destroyed() && loadState_ == AudioDataLoadState::Loading) loadState_ = AudioDataLoadState::Loaded;
}

void AudioClip::ReleaseData() {
  DataAsset::ReleaseData();
  loadState_ = AudioDataLoadState::Unloaded;
}

}  // namespace zt::platform
