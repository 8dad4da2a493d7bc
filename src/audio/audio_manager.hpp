#pragma once
// AudioManager: the scene component through which scripts play the game's music and sound effects.
// Music plays on one source. A "mutex" effect plays on the one shared effect source, where the
// latest request replaces the one before; a non-mutex effect plays on a source of its own from a
// small pool, one play per clip name at a time unless a repeat is asked for. Clips are loaded by
// name from the resource manager once and cached until CleanAudios. Loads and the waits for a
// play's end run as routines on the game bootstrap component (hooks.hpp): while there is none,
// nothing that needs one starts, and destroying it ends them.
//
// Every non-mutex play carries a token of its own: a stop or CleanAudios ends the play, so its
// completion finds nothing to do, and a completion only removes the name's registration when it
// is its own play's. A source is thus never returned twice nor destroyed while a play uses it.
// Volumes and mutes are not kept across managers: scripts keep the player's choices.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_pool.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace zt::audio {

using SourceHandle = platform::Handle<platform::AudioSource>;

class AudioManager final : public platform::Component {
 public:
  // The manager set when the component was created; reads null once it is destroyed.
  static platform::Handle<AudioManager> getInstance() { return audioManager; }

  std::string TypeName() const override { return "AudioManager"; }
  void Awake() override;
  void OnDestroy() override;

  float MusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float value);
  float SoundVolume() const { return _soundVolume; }
  void SetSoundVolume(float value);
  bool MusicMute() const { return _musicMute; }
  void SetMusicMute(bool value);
  bool ClipMute() const { return _clipMute; }
  void SetClipMute(bool value);

  void PlayMusic(const std::string& clipName) { PlayMusic(clipName, true, 0); }
  void PlayMusic(const std::string& clipName, bool isloop, std::uint64_t delay);
  void PauseMusic();
  void PauseAndDelayPlayMusic(float delay);

  void PlayClip(const std::string& clipName) { PlayClip(clipName, 1000, true, 0); }
  void PlayClip(const std::string& clipName, std::int32_t order, bool mutex, std::uint64_t delay);
  void PlayClipRepeat(const std::string& clipName, std::int32_t order, bool mutex, bool isRepeat,
                      std::uint64_t delay);
  // The load routine: caches the clip and plays it as the request says.
  void LoadSound(const std::string& clipName, SourceHandle auido, bool isloop, float volume, bool mute,
                 std::uint64_t delay, bool mutex);
  // Ends the name's registered play at once and returns its source; nothing when none is registered.
  void StopSound(const std::string& clipName);
  // Stops the music and every non-mutex play, returns their sources, clears the registrations and
  // empties the clip cache, giving back the resource manager's count of each clip.
  void CleanAudios();

  // What tests and the bindings read.
  static SourceHandle MusicAudio() { return musicAudio; }
  static SourceHandle ClipAudio() { return clipAudio; }
  static const AudioPool<SourceHandle>* Pool() { return audioPool ? &*audioPool : nullptr; }
  // The cached clip of a name: nullopt when not cached, null when cached as missing.
  static std::optional<std::shared_ptr<platform::AudioClip>> CachedClip(const std::string& clipName);
  // The source of the name's registered play, or an empty handle.
  static SourceHandle RegisteredSource(const std::string& clipName);
  // Non-mutex plays in flight, registered or repeat.
  static std::size_t PlaysInFlight() { return plays.size(); }

  // For tests: every static back at its start.
  static void ResetStatics();

 private:
  struct Registration {
    SourceHandle source;
    std::uint64_t play = 0;
  };

  static platform::Component* RoutineHost();
  static void Play(platform::AudioSource& source, const std::shared_ptr<platform::AudioClip>& clip, bool loop,
                   float volume, bool mute, std::uint64_t delay);
  // Takes a pooled source and starts a non-mutex play with its completion; false without a host.
  bool StartPooledPlay(const std::string& clipName, const std::shared_ptr<platform::AudioClip>& clip,
                       float volume, std::uint64_t delay, bool registered);
  static void Complete(const std::string& clipName, std::uint64_t play);
  static void ReturnSource(SourceHandle source);
  static platform::Routine CompleteAfter(double seconds, std::string clipName, std::uint64_t play);
  static platform::Routine LoadRoutine(std::string clipName, SourceHandle source, bool isloop, float volume,
                                       bool mute, std::uint64_t delay, bool mutex);
  // The live shared effect source and the registered pooled ones (repeat plays are not reached).
  static std::vector<platform::AudioSource*> EffectSources();

  static inline platform::Handle<AudioManager> audioManager;
  static inline SourceHandle musicAudio;
  static inline SourceHandle clipAudio;
  static inline std::optional<AudioPool<SourceHandle>> audioPool;
  static inline std::map<std::string, std::shared_ptr<platform::AudioClip>> audios;
  static inline std::map<std::string, Registration> _playingMutexAudios;
  // Every non-mutex play in flight by its token.
  static inline std::map<std::uint64_t, SourceHandle> plays;
  static inline std::uint64_t nextPlay = 0;

  float _musicVolume = 1.0f;
  float _soundVolume = 1.0f;
  bool _musicMute = false;
  bool _clipMute = false;
  std::int32_t _oldOrder = 0;
};

}  // namespace zt::audio
