/*
 * Turns play requests by clip name into playback on engine audio sources. A name found in the clip
 * cache is played from there; otherwise LoadSound starts a routine that fills the cache and then
 * plays. Non-mutex effects go through StartPooledPlay, which takes a source from the pool, and end
 * in Complete, StopSound or CleanAudios, which hand it back. Sources, pool, cache and plays are
 * static, while volumes, mutes and the last order belong to the instance. Awake must run before
 * the play calls, since it fills the source handles and the pool.
 */
#include "audio/audio_manager.hpp"

#include <algorithm>
#include <utility>

#include "audio/hooks.hpp"
#include "logging/log.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "resources/errors.hpp"
#include "resources/res_mgr.hpp"

namespace zt::audio {
namespace {

constexpr std::int32_t kMaxPool = 5;

// NaN fails both comparisons and gives 0; 1.7 gives 1 and -0.2 gives 0.
float Clamp01(float value) {
  return value >= 1.0f ? 1.0f : (value > 0.0f ? value : 0.0f);
}

// A child "AudioObject" of the manager's object, at its position, with a source.
SourceHandle NewEffectSource(platform::GameObject& manager) {
  auto child = platform::GameObject::Create("AudioObject", platform::HandleOf(manager));
  return child->AddComponent<platform::AudioSource>();
}

}  // namespace

void AudioManager::Awake() {
  audioManager = platform::HandleOf(this);
  musicAudio = AddComponent<platform::AudioSource>();
  clipAudio = NewEffectSource(Owner());
  // The generator captures a handle, not a reference, because the static pool can outlive this
  // manager. Calling emplace again also drops an earlier pool with its idle handles.
  audioPool.emplace(
      [owner = OwnerHandle()]() -> SourceHandle {
        // The manager's object is gone once its sources are: a new source then has no home.
        if (!owner) throw platform::DeadHandleError("AudioManager: its object has been destroyed");
        return NewEffectSource(*owner);
      },
      [](SourceHandle source) {
        if (source) platform::Destroy(source->OwnerHandle());
      },
      kMaxPool);
}

void AudioManager::OnDestroy() {
  logging::Log::Info("AudioManager OnDestroy");
}

void AudioManager::ResetStatics() {
  audioManager = {};
  musicAudio = {};
  clipAudio = {};
  audioPool.reset();
  audios.clear();
  _playingMutexAudios.clear();
  plays.clear();
  nextPlay = 0;
}

// An empty std::function throws when called, so it is tested first; a component that is no longer
// alive counts as no host.
platform::Component* AudioManager::RoutineHost() {
  platform::Component* host = Hooks().routineHost ? Hooks().routineHost() : nullptr;
  return host != nullptr && host->IsAlive() ? host : nullptr;
}

std::vector<platform::AudioSource*> AudioManager::EffectSources() {
  std::vector<platform::AudioSource*> sources;
  if (auto* shared = clipAudio.Get()) sources.push_back(shared);
  for (const auto& [name, registration] : _playingMutexAudios)
    if (auto* source = registration.source.Get()) sources.push_back(source);
  return sources;
}

void AudioManager::SetMusicVolume(float value) {
  _musicVolume = Clamp01(value);
  if (auto* music = musicAudio.Get()) music->SetVolume(_musicVolume);
}

void AudioManager::SetSoundVolume(float value) {
  _soundVolume = Clamp01(value);
  for (auto* source : EffectSources()) source->SetVolume(_soundVolume);
}

void AudioManager::SetMusicMute(bool value) {
  _musicMute = value;
  if (auto* music = musicAudio.Get()) music->SetMute(value);
}

void AudioManager::SetClipMute(bool value) {
  _clipMute = value;
  for (auto* source : EffectSources()) source->SetMute(value);
}

std::optional<std::shared_ptr<platform::AudioClip>> AudioManager::CachedClip(const std::string& clipName) {
  auto found = audios.find(clipName);
  if (found == audios.end()) return std::nullopt;
  return found->second;
}

SourceHandle AudioManager::RegisteredSource(const std::string& clipName) {
  auto found = _playingMutexAudios.find(clipName);
  return found == _playingMutexAudios.end() ? SourceHandle{} : found->second.source;
}

void AudioManager::Play(platform::AudioSource& source, const std::shared_ptr<platform::AudioClip>& clip,
                        bool loop, float volume, bool mute, std::uint64_t delay) {
  source.SetClip(clip);
  source.SetLoop(loop);
  source.SetVolume(volume);
  source.SetMute(mute);
  source.PlayDelayed(static_cast<float>(delay));
}

void AudioManager::PlayMusic(const std::string& clipName, bool isloop, std::uint64_t delay) {
  musicAudio->Stop();
  if (auto cached = CachedClip(clipName)) {
    // A name cached as missing has a null clip: the music stays stopped and no new load is tried.
    if (*cached) Play(*musicAudio, *cached, isloop, _musicVolume, _musicMute, delay);
    return;
  }
  // Passing true as mutex makes the load routine play on musicAudio itself rather than on a pooled
  // source.
  LoadSound(clipName, musicAudio, isloop, _musicVolume, _musicMute, delay, true);
}

void AudioManager::PauseMusic() {
  musicAudio->Pause();
}

void AudioManager::PauseAndDelayPlayMusic(float delay) {
  musicAudio->Pause();
  musicAudio->PlayDelayed(delay);
}

void AudioManager::PlayClip(const std::string& clipName, std::int32_t order, bool mutex,
                            std::uint64_t delay) {
  PlayClipRepeat(clipName, order, mutex, false, delay);
}

void AudioManager::PlayClipRepeat(const std::string& clipName, std::int32_t order, bool mutex, bool isRepeat,
                                  std::uint64_t delay) {
  if (mutex) {
    // With 1000 stored, a request at 1000 or 10 stops the shared source here, while one at 2000
    // does not. The new order is stored either way, before the clip is looked up.
    if (_oldOrder >= order) clipAudio->Stop();
    _oldOrder = order;
  }
  auto cached = CachedClip(clipName);
  if (!cached) {
    LoadSound(clipName, clipAudio, false, _soundVolume, _clipMute, 0, mutex);
    return;
  }
  // A name cached as missing plays nothing.
  if (!*cached) return;
  if (mutex) {
    Play(*clipAudio, *cached, false, _soundVolume, _clipMute, 0);
    return;
  }
  // A repeat skips this check and is not registered, so it may overlap itself and StopSound cannot
  // reach it.
  if (!isRepeat && _playingMutexAudios.contains(clipName)) return;
  StartPooledPlay(clipName, *cached, _soundVolume, delay, !isRepeat);
}

bool AudioManager::StartPooledPlay(const std::string& clipName,
                                   const std::shared_ptr<platform::AudioClip>& clip, float volume,
                                   std::uint64_t delay, bool registered) {
  // The host is checked before a source is taken: with no routine to run Complete, the source
  // would not come back when the clip ends.
  platform::Component* host = RoutineHost();
  if (host == nullptr) return false;
  SourceHandle source = audioPool->GetObject();
  Play(*source, clip, false, volume, _clipMute, delay);
  // Tokens start at 1, so the default 0 in Registration matches no play.
  const std::uint64_t play = ++nextPlay;
  plays[play] = source;
  if (registered) _playingMutexAudios[clipName] = Registration{source, play};
  // Until the clip has played out after its delay, so the source is never taken back early.
  const double seconds = static_cast<double>(static_cast<float>(delay)) + clip->Data().length;
  // A delay of 2 with a clip of 1.5 seconds gives a wait of 3.5 seconds.
  host->StartRoutine(CompleteAfter(seconds, clipName, play));
  return true;
}

// The name is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the wait.
platform::Routine AudioManager::CompleteAfter(double seconds, std::string clipName, std::uint64_t play) {
  co_await platform::WaitSeconds{seconds};
  Complete(clipName, play);
}

void AudioManager::Complete(const std::string& clipName, std::uint64_t play) {
  auto found = plays.find(play);
  // Stopped or cleaned up since: its source went back then.
  if (found == plays.end()) return;
  SourceHandle source = found->second;
  plays.erase(found);
  // When repeat play 5 ends while play 4 of the same name is registered, the tokens differ and
  // play 4 stays registered.
  if (auto registered = _playingMutexAudios.find(clipName);
      registered != _playingMutexAudios.end() && registered->second.play == play)
    _playingMutexAudios.erase(registered);
  ReturnSource(source);
}

void AudioManager::ReturnSource(SourceHandle source) {
  // A source destroyed with its object is dropped, as is one that comes back after ResetStatics
  // removed the pool.
  if (!source || !audioPool) return;
  audioPool->PutObject(std::move(source));
}

void AudioManager::StopSound(const std::string& clipName) {
  auto found = _playingMutexAudios.find(clipName);
  if (found == _playingMutexAudios.end()) return;
  Registration registration = found->second;
  _playingMutexAudios.erase(found);
  plays.erase(registration.play);
  if (auto* source = registration.source.Get()) source->Stop();
  ReturnSource(registration.source);
}

void AudioManager::LoadSound(const std::string& clipName, SourceHandle auido, bool isloop, float volume,
                             bool mute, std::uint64_t delay, bool mutex) {
  platform::Component* host = RoutineHost();
  // Without a host nothing is cached either, so the next request for the name tries the load
  // again.
  if (host == nullptr) return;
  host->StartRoutine(LoadRoutine(clipName, std::move(auido), isloop, volume, mute, delay, mutex));
}

platform::Routine AudioManager::LoadRoutine(std::string clipName, SourceHandle source, bool isloop,
                                            float volume, bool mute, std::uint64_t delay, bool mutex) {
  if (audios.contains(clipName)) co_return;
  auto resources = resources::ResMgr::Instance();
  std::shared_ptr<platform::AudioClip> clip = resources->GetAsset<platform::AudioClip>(clipName, "");
  // A false return is given one frame. Other loads may finish in that time, which is why the cache
  // is searched again below.
  if (clip && !clip->LoadAudioData()) co_await platform::NextFrame{};
  if (auto cached = audios.find(clipName); cached != audios.end()) {
    // Another load of the name finished first: keep its clip and give back this one's count.
    if (clip) resources->Release(clip);
    clip = cached->second;
  } else {
    // A null clip is stored too, so later requests find the name missing without asking the
    // resource manager, until CleanAudios.
    audios[clipName] = clip;
  }
  if (!clip) co_return;
  if (mutex) {
    if (auto* target = source.Get()) Play(*target, clip, isloop, volume, mute, delay);
    co_return;
  }
  // The routine is static and runs on the host, so the manager may have gone during the wait, and
  // another play may have registered the name.
  AudioManager* manager = audioManager.Get();
  if (manager == nullptr || _playingMutexAudios.contains(clipName)) co_return;
  manager->StartPooledPlay(clipName, clip, volume, 0, true);
}

void AudioManager::CleanAudios() {
  platform::Trace().Record("audio", "AudioManager.CleanAudios");
  if (auto* music = musicAudio.Get()) music->Stop();
  auto inFlight = std::exchange(plays, {});
  _playingMutexAudios.clear();
  for (auto& [play, source] : inFlight) {
    if (auto* live = source.Get()) live->Stop();
    ReturnSource(source);
  }
  // Moved out first, so the cache is empty even if something other than a ResourceError leaves the
  // loop.
  auto cache = std::exchange(audios, {});
  auto resources = resources::ResMgr::Instance();
  for (const auto& [name, clip] : cache) {
    if (!clip) continue;
    // Caught for each clip, so one failed release does not keep the others from being given back.
    try {
      resources->Release(clip);
    } catch (const resources::ResourceError& error) {
      // The hot update's dispose forgets every record, and its count with it.
      logging::Log::Warning("AudioManager.CleanAudios: {0}", error.what());
    }
  }
}

}  // namespace zt::audio
