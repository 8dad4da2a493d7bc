/*
 * Runs Lua chunks against a real audio manager and video controller, then checks the result from
 * C++ or through values the chunk returns. All chunks of a test share one Lua state, so globals
 * set by one are seen by the next. Failures inside a script surface as LuaError, which the fixture
 * turns into text for comparison.
 */
#include "audio/lua_bindings.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "audio/video_player_controller.hpp"
#include "audio_fixture.hpp"
#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/video/video_player.hpp"
#include "resources/lua_bindings.hpp"

namespace zt::audio::testing {
namespace {

class AudioLuaTest : public AudioTest {
 protected:
  AudioLuaTest() {
    lua::RegisterEngineBindings(state_);
    resources::RegisterResourcesBindings(state_.L());
    RegisterAudioBindings(state_.L());
  }
  template <class R = void>
  R Run(std::string_view code) {
    return lua::Run<R>(state_.L(), code, "=chunk");
  }
  // Gives an empty string when the chunk succeeds, so searching it for an expected part fails the
  // test in that case too.
  std::string ErrorOf(std::string_view code) {
    try {
      Run(code);
    } catch (const lua::LuaError& e) {
      return e.Message();
    }
    return "";
  }
  // As a member of the derived fixture it is destroyed before the members of the base, so Lua lets
  // go of its objects first.
  lua::StateOwner state_;
};

TEST_F(AudioLuaTest, ScriptsPlayThroughTheManagerWithTheShortOrTheFullForms) {
  // The volume is written and read back through the property, and the clamp turns 1.5 into 1.0.
  EXPECT_EQ(
      Run<float>("local m = Zentharo.AudioManager.getInstance(); m.SoundVolume = 1.5; return m.SoundVolume"),
      1.0f);
  Run("Zentharo.AudioManager.getInstance():PlayClip('sound/click.wav')");
  EXPECT_EQ(AudioManager::ClipAudio()->Clip()->Name(), "click");
  Run("Zentharo.AudioManager.getInstance():PlayClip('sound/theme.ogg', 1000, false, 0)");
  EXPECT_TRUE(AudioManager::RegisteredSource(kTheme));
  Run("Zentharo.AudioManager.getInstance():PlayMusic('sound/theme.ogg')");
  EXPECT_TRUE(AudioManager::MusicAudio()->Loop());
  // The full form names the loop flag and the delay; the short form above loops.
  Run("Zentharo.AudioManager.getInstance():PlayMusic('sound/click.wav', false, 2)");
  EXPECT_FALSE(AudioManager::MusicAudio()->Loop());
  EXPECT_TRUE(Run<bool>("return Zentharo.AudioManager.getInstance().SoundVolume == 1"));
}

TEST_F(AudioLuaTest, PartialFormsAndDelaysThatAreNoWholeSecondsAreArgumentErrors) {
  // Numbers count from the clip name and leave out the object before the colon: PlayClip with a
  // name and 1000 lacks the mutex flag, which is #3. A script gives either the name alone or every
  // argument.
  const struct {
    const char* call;
    const char* part;
  } cases[] = {
      {"PlayClip('sound/click.wav', 1000)", "bad argument #3 to 'AudioManager.PlayClip'"},
      {"PlayClip('sound/click.wav', 1000, false)", "bad argument #4 to 'AudioManager.PlayClip'"},
      {"PlayClip('sound/click.wav', 1000, false, -1)", "bad argument #4"},
      {"PlayClip('sound/click.wav', 1000, false, 0.5)", "bad argument #4"},
      {"PlayMusic('sound/click.wav', true)", "bad argument #3 to 'AudioManager.PlayMusic'"},
      {"PlayMusic('sound/click.wav', nil, 2)", "bad argument #2 to 'AudioManager.PlayMusic'"},
      {"PlayClipRepeat('sound/click.wav', 1000, false, true)", "bad argument #5"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(std::string("Zentharo.AudioManager.getInstance():") + c.call);
    EXPECT_NE(error.find(c.part), std::string::npos) << c.call << ": " << error;
  }
  EXPECT_FALSE(AudioManager::CachedClip(kClick)) << "a refused call plays nothing";
}

TEST_F(AudioLuaTest, TheVideoControllerSharesItsClipListAndTexturesWithScripts) {
  auto screen = platform::GameObject::Create("screen");
  auto player = screen->AddComponent<platform::VideoPlayer>();
  auto controller = screen->AddComponent<VideoPlayerController>();
  // One frame lets Start run before scripts use the controller, because Start resets its index and
  // texture size.
  platform::Engine::Current().StepFrames(1, 0.25);
  lua::Stack<platform::Handle<VideoPlayerController>>::Push(state_.L(), controller);
  lua_setglobal(state_.L(), "controller");
  lua::Stack<std::shared_ptr<platform::VideoClip>>::Push(state_.L(),
                                                         std::make_shared<platform::VideoClip>("intro"));
  lua_setglobal(state_.L(), "clip");
  // The list counts from 1 in Lua but currentClipIndex counts from 0, so one step from the first
  // clip gives index 1, the second entry.
  Run("controller.videoClips[1] = clip; controller.videoClips[2] = clip; controller:OnNextVideo()");
  EXPECT_EQ(controller->videoClips.size(), 2u);
  EXPECT_EQ(controller->currentClipIndex, 1);
  EXPECT_EQ(Run<std::string>("return controller.videoPlayer.clip.name"), "intro");
  EXPECT_FALSE(Run<bool>("return controller.videoPlayer.isPlaying"));

  Run("texture = controller:CreateTexture(true)");
  // Packs both sizes into one number: 750 x 10000 + 1334 = 7501334.
  EXPECT_EQ(Run<int>("return texture.width * 10000 + texture.height"), 750 * 10000 + 1334);
  EXPECT_EQ(Run<int>("return texture.depth"), 24);
  EXPECT_TRUE(Run<bool>("return texture.filterMode == Engine.FilterMode.Bilinear and not texture.useMipMap"));
  auto shared = Run<std::shared_ptr<platform::RenderTexture>>("return texture");
  std::weak_ptr<platform::RenderTexture> watch = shared;
  // Drops the C++ share, so the weak pointer now depends on Lua alone. Clearing the global is not
  // enough there, which is why the collector is run before the check.
  shared.reset();
  Run("texture = nil; collectgarbage(); collectgarbage()");
  EXPECT_TRUE(watch.expired()) << "Lua dropped its share";

  // A width that cannot be made into a texture has to reach the script as an error that names the
  // width.
  Run("controller.textureWidth = 100000");
  EXPECT_NE(ErrorOf("controller:CreateTexture(false)").find("width"), std::string::npos);
}

}  // namespace
}  // namespace zt::audio::testing
