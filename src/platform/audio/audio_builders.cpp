#include "platform/audio/audio_builders.hpp"

#include "platform/audio/audio_source.hpp"

namespace zt::platform {

void AddAudioComponentBuilders(ComponentBuilders& builders) {
  builders.Add("AudioSource", [](const ComponentFields& fields) {
    // Not through the setters: they are requests of a source on an object, traced with its name.
    AudioSourceSettings settings;
    fields.ReadAsset("clip", settings.clip);
    fields.Read("loop", settings.loop);
    fields.Read("volume", settings.volume);
    fields.Read("mute", settings.mute);
    return std::make_unique<AudioSource>(std::move(settings));
  });
}

}  // namespace zt::platform
