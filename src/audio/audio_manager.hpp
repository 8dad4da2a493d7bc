#pragma once
// AudioManager: the scene component through which scripts play music and pooled sound effects.
// For now only what the restart calls exists: the manager registers itself when it is created,
// and CleanAudios (stop the music, empty the clip cache) is recorded in the trace; playback and
// the cache come with the manager's own work.
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace zt::audio {

class AudioManager final : public platform::Component {
 public:
  // The manager set when the component was created; reads null once it is destroyed.
  static platform::Handle<AudioManager> getInstance() { return audioManager; }

  std::string TypeName() const override { return "AudioManager"; }
  void Awake() override;

  // Stops the music and empties the clip cache.
  void CleanAudios();

 private:
  static inline platform::Handle<AudioManager> audioManager;
};

}  // namespace zt::audio
