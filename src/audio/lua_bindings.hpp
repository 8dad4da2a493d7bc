#pragma once
// Registers the audio and video subsystem for scripts: Zentharo.AudioManager and
// Zentharo.VideoPlayerController, with the engine types they hand out (Engine.AudioSource,
// Engine.VideoPlayer, Engine.VideoClip, Engine.RenderTexture). Needs Engine.Component
// (lua/engine_bindings) and Engine.AudioClip (the resources bindings).
#include <lua.hpp>

namespace zt::audio {

void RegisterAudioBindings(lua_State* L);

}  // namespace zt::audio
