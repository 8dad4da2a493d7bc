#include "platform/audio/audio_builders.hpp"

#include "platform/audio/audio_source.hpp"

namespace zt::platform {

void AddAudioComponentBuilders(ComponentBuilders& builders) {
  builders.Add("AudioSource", [](const ComponentFields& fields) {
    auto source = std::make_unique<AudioSource>();
    std::shared_ptr<AudioClip> clip;
    bool loop = source->Loop(), mute = source->Mute();
    float volume = source->Volume();
    fields.ReadAsset("clip", clip);
    fields.Read("loop", loop);
    fields.Read("volume", volume);
    fields.Read("mute", mute);
    // Only what the template sets goes through the setters (each is a traced request).
    if (clip) source->SetClip(std::move(clip));
    if (loop != source->Loop()) source->SetLoop(loop);
    if (volume != source->Volume()) source->SetVolume(volume);
    if (mute != source->Mute()) source->SetMute(mute);
    return source;
  });
}

}  // namespace zt::platform
