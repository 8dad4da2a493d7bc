// Script bindings of the audio subsystem. Lua sees:
//   - AudioManager.getInstance(); on the instance the volume and mute properties and the play
//     operations. PlayMusic and PlayClip take the name alone (the short forms) or every argument;
//     the delays are whole seconds, so a negative or fractional delay is an argument error.
//   - VideoPlayerController's fields, with videoClips a live list, CreateTexture and the steps.
//   - A RenderTexture from CreateTexture is shared with Lua, which drops its share when collected.
#include "audio/lua_bindings.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "audio/audio_manager.hpp"
#include "audio/video_player_controller.hpp"
#include "lua/kit.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/video/video_player.hpp"

namespace zt::audio {
namespace {

using lua::ClassBinder;
using platform::AudioSource;
using platform::RenderTexture;
using platform::VideoPlayer;

// The long form needs every argument past the name.
void RequireAll(const char* function, int firstMissing, bool complete) {
  // The caller works out firstMissing even when the call is complete; it is read only on failure.
  // A missing delay in PlayMusic gives "bad argument #3 to 'AudioManager.PlayMusic'" followed by
  // the hint in brackets.
  if (!complete)
    throw std::invalid_argument("bad argument #" + std::to_string(firstMissing) + " to '" + function +
                                "' (the name alone or every argument)");
}

// Binds the engine classes and enums that audio and video scripts handle. A property given one
// function has a getter only, so state such as isPlaying changes through the methods and not by
// assignment.
void RegisterEngineTypes(lua_State* L) {
  // The clip setter takes its shared_ptr by value and moves it on, so the source receives the
  // caller's share without another reference count step. The script name "time" reads Position.
  ClassBinder<AudioSource>(L, "Engine", "AudioSource")
      .Base<platform::Component>()
      .Property(
          "clip", [](const AudioSource& s) { return s.Clip(); },
          [](AudioSource& s, std::shared_ptr<platform::AudioClip> clip) { s.SetClip(std::move(clip)); })
      .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
      .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
      .Property("mute", &AudioSource::Mute, &AudioSource::SetMute)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Property("time", &AudioSource::Position)
      .Method("Play", [](AudioSource& s) { s.Play(); })
      .Method("PlayDelayed", &AudioSource::PlayDelayed)
      .Method("Pause", &AudioSource::Pause)
      .Method("Stop", &AudioSource::Stop);
  // Every property here is a getter, so scripts can inspect a clip but not alter it. The lambdas
  // are needed because the length, size and frame rate are fields of Data(), not member functions
  // that could be bound by address.
  ClassBinder<platform::VideoClip>(L, "Engine", "VideoClip")
      .Property("name", [](const platform::VideoClip& c) { return c.Name(); })
      .Property("length", [](const platform::VideoClip& c) { return c.Data().length; })
      .Property("width", [](const platform::VideoClip& c) { return c.Data().width; })
      .Property("height", [](const platform::VideoClip& c) { return c.Data().height; })
      .Property("frameRate", [](const platform::VideoClip& c) { return c.Data().frameRate; });
  ClassBinder<VideoPlayer>(L, "Engine", "VideoPlayer")
      .Base<platform::Component>()
      .Property(
          "clip", [](const VideoPlayer& p) { return p.Clip(); },
          [](VideoPlayer& p, std::shared_ptr<platform::VideoClip> clip) { p.SetClip(std::move(clip)); })
      .Property("isPlaying", &VideoPlayer::IsPlaying)
      .Property("isPaused", &VideoPlayer::IsPaused)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
  // Width and height come from the texture itself, the rest from its descriptor. With no setters,
  // these bindings give scripts no way to change a texture's format or sampling after
  // CreateTexture has made it.
  ClassBinder<RenderTexture>(L, "Engine", "RenderTexture")
      .Property("width", &RenderTexture::Width)
      .Property("height", &RenderTexture::Height)
      .Property("depth", [](const RenderTexture& t) { return t.Descriptor().depthBufferBits; })
      .Property("useMipMap", [](const RenderTexture& t) { return t.Descriptor().useMipMap; })
      .Property("format", [](const RenderTexture& t) { return t.Descriptor().colorFormat; })
      .Property("filterMode", [](const RenderTexture& t) { return t.Descriptor().filterMode; })
      .Property("wrapMode", [](const RenderTexture& t) { return t.Descriptor().wrapMode; });
  // Names the value that the format property above returns; filterMode and wrapMode have their
  // enums below. An enumerator that scripts must compare or pass by name has to be added here as
  // well.
  lua::EnumBinder(L, "Engine", "RenderTextureFormat").Value("ARGB32", platform::RenderTextureFormat::ARGB32);
  lua::EnumBinder(L, "Engine", "FilterMode")
      .Value("Point", platform::FilterMode::Point)
      .Value("Bilinear", platform::FilterMode::Bilinear)
      .Value("Trilinear", platform::FilterMode::Trilinear);
  lua::EnumBinder(L, "Engine", "TextureWrapMode")
      .Value("Repeat", platform::TextureWrapMode::Repeat)
      .Value("Clamp", platform::TextureWrapMode::Clamp);
}

// PlayMusic and PlayClip are overloaded in C++, so their addresses alone would be ambiguous; one
// lambda each picks the overload by which arguments are present. PlayClipRepeat has no short form
// and takes all five arguments. LoadSound, StopSound and CleanAudios have a single signature and
// are bound directly.
void RegisterAudioManager(lua_State* L) {
  ClassBinder<AudioManager>(L, "Zentharo", "AudioManager")
      .Base<platform::Component>()
      .Static("getInstance", &AudioManager::getInstance)
      .Property("MusicVolume", &AudioManager::MusicVolume, &AudioManager::SetMusicVolume)
      .Property("SoundVolume", &AudioManager::SoundVolume, &AudioManager::SetSoundVolume)
      .Property("MusicMute", &AudioManager::MusicMute, &AudioManager::SetMusicMute)
      .Property("ClipMute", &AudioManager::ClipMute, &AudioManager::SetClipMute)
      .Method("PlayMusic",
              [](AudioManager& m, const std::string& clipName, std::optional<bool> isloop,
                 std::optional<std::uint64_t> delay) {
                // Tests whether the arguments are present, not their values: an explicit false and
                // 0 still select the long form. The short form loops with no delay.
                if (!isloop && !delay) return m.PlayMusic(clipName);
                // Script positions count the clip name as 1, so isloop is 2 and delay is 3. A
                // delay given without isloop is reported as argument 2.
                RequireAll("AudioManager.PlayMusic", isloop ? 3 : 2, isloop && delay);
                // Both optionals hold a value here, since RequireAll has thrown otherwise; keep
                // the check ahead of these dereferences.
                m.PlayMusic(clipName, *isloop, *delay);
              })
      .Method("PauseMusic", &AudioManager::PauseMusic)
      .Method("PauseAndDelayPlayMusic", &AudioManager::PauseAndDelayPlayMusic)
      .Method("PlayClip",
              [](AudioManager& m, const std::string& clipName, std::optional<std::int32_t> order,
                 std::optional<bool> mutex, std::optional<std::uint64_t> delay) {
                // The short form plays on the shared effect source with order 1000 and no delay.
                if (!order && !mutex && !delay) return m.PlayClip(clipName);
                // Reports the first gap only: an order and a delay without mutex name argument 3,
                // and a call lacking just the delay names 4.
                RequireAll("AudioManager.PlayClip", !order ? 2 : (!mutex ? 3 : 4), order && mutex && delay);
                m.PlayClip(clipName, *order, *mutex, *delay);
              })
      .Method("PlayClipRepeat",
              [](AudioManager& m, const std::string& clipName, std::int32_t order, bool mutex, bool isRepeat,
                 std::uint64_t delay) { m.PlayClipRepeat(clipName, order, mutex, isRepeat, delay); })
      .Method("LoadSound", &AudioManager::LoadSound)
      .Method("StopSound", &AudioManager::StopSound)
      .Method("CleanAudios", &AudioManager::CleanAudios);
}

// Only videoPlayer can be assigned; it passes a handle, not an owning pointer. The clip index and
// texture sizes are given getters only, so assigning them is not how a script changes clip: it
// calls the previous and next methods.
void RegisterVideoPlayerController(lua_State* L) {
  ClassBinder<VideoPlayerController>(L, "Zentharo", "VideoPlayerController")
      .Base<platform::Component>()
      .Property(
          "videoPlayer", [](const VideoPlayerController& c) { return c.videoPlayer(); },
          [](VideoPlayerController& c, platform::Handle<VideoPlayer> player) { c.SetVideoPlayer(player); })
      .Property("currentClipIndex", &VideoPlayerController::currentClipIndex)
      .Property("textureWidth", &VideoPlayerController::textureWidth)
      .Property("textureHeight", &VideoPlayerController::textureHeight)
      .Property("videoClips", &VideoPlayerController::videoClips)
      .Method("CreateTexture", &VideoPlayerController::CreateTexture)
      .Method("OnPlayOrPauseVideo", &VideoPlayerController::OnPlayOrPauseVideo)
      .Method("OnPreVideo", &VideoPlayerController::OnPreVideo)
      .Method("OnNextVideo", &VideoPlayerController::OnNextVideo);
}

}  // namespace

// The engine types go first because the other two use them in their signatures: LoadSound takes an
// AudioSource handle and videoPlayer a VideoPlayer handle. The Component base they all name is not
// registered by these three functions.
void RegisterAudioBindings(lua_State* L) {
  RegisterEngineTypes(L);
  RegisterAudioManager(L);
  RegisterVideoPlayerController(L);
}

}  // namespace zt::audio
