/*
 * Steps a video controller with three clips through its list and checks index, clip and play state
 * against the player on the same object. Start resets the index and texture size, so tests set
 * their values after the fixture's first frame, or before it when the reset itself is under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "audio/video_player_controller.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/send_message.hpp"
#include "support/engine_fixture.hpp"

namespace zt::audio {
namespace {

using platform::VideoClip;
using platform::VideoPlayer;

class VideoPlayerControllerTest : public zt::testing::EngineTest {
 protected:
  VideoPlayerControllerTest() {
    auto screen = platform::GameObject::Create("screen");
    player = screen->AddComponent<VideoPlayer>();
    controller = screen->AddComponent<VideoPlayerController>();
    for (const char* name : {"a", "b", "c"})
      controller->videoClips.push_back(std::make_shared<VideoClip>(name));
    // Without this frame Start would run later and overwrite an index set by a test.
    Step();  // Start
  }

  platform::Handle<VideoPlayer> player;
  platform::Handle<VideoPlayerController> controller;
};

TEST_F(VideoPlayerControllerTest, StepsWrapFromAnyIndexAndSetTheClipWithoutPlaying) {
  // The step is taken first and then wrapped into 0 to 2, also for negative results: from -5, next
  // gives -4, which wraps to 2; from 10, previous gives 9, which wraps to 0.
  const struct {
    int from;
    bool next;
    int to;
  } steps[] = {{0, false, 2}, {2, true, 0},   {1, true, 2},  {1, false, 0},
               {-5, true, 2}, {10, false, 0}, {-3, false, 2}};
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.from) + (s.next ? " next" : " previous"));
    controller->currentClipIndex = s.from;
    if (s.next) {
      controller->OnNextVideo();
    } else {
      controller->OnPreVideo();
    }
    EXPECT_EQ(controller->currentClipIndex, s.to);
    EXPECT_EQ(player->Clip(), controller->videoClips[static_cast<std::size_t>(s.to)]);
    EXPECT_FALSE(player->IsPlaying());
  }
}

TEST_F(VideoPlayerControllerTest, AnEmptyListOrAMissingPlayerChangesNothing) {
  controller->videoClips.clear();
  // Not 0, so an index that was reset by the empty list would be noticed.
  controller->currentClipIndex = 1;
  controller->OnNextVideo();
  controller->OnPreVideo();
  EXPECT_EQ(controller->currentClipIndex, 1);
  EXPECT_EQ(player->Clip(), nullptr);

  // Has a clip but no VideoPlayer beside it. With one clip, next wraps from 0 back to 0, so the
  // calls show up as warnings and not in the index.
  auto bare = platform::GameObject::Create("bare")->AddComponent<VideoPlayerController>();
  bare->videoClips.push_back(std::make_shared<VideoClip>("a"));
  bare->OnNextVideo();
  bare->OnPlayOrPauseVideo();
  EXPECT_EQ(bare->currentClipIndex, 0);
  EXPECT_FALSE(bare->videoPlayer());
  EXPECT_EQ(platform::Console().Messages(platform::LogType::Warning).size(), 2u);
}

TEST_F(VideoPlayerControllerTest, TwoTogglesReturnThePlayerToItsFirstState) {
  for (bool playing : {false, true}) {
    // The first pass ends with the player stopped again, so it has to be started for the second.
    if (playing) player->Play();
    controller->OnPlayOrPauseVideo();
    EXPECT_NE(player->IsPlaying(), playing);
    controller->OnPlayOrPauseVideo();
    EXPECT_EQ(player->IsPlaying(), playing);
  }
}

TEST_F(VideoPlayerControllerTest, SceneControlsReachTheStepsByName) {
  // The true result means the name was found; the index checked next shows that the step really
  // ran.
  EXPECT_TRUE(controller->CallOperation("OnNextVideo"));
  EXPECT_EQ(controller->currentClipIndex, 1);
  EXPECT_TRUE(controller->CallOperation("OnPreVideo"));
  EXPECT_EQ(controller->currentClipIndex, 0);
  EXPECT_TRUE(controller->CallOperation("OnPlayOrPauseVideo"));
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerControllerTest, StartSetsTheTextureSizeAndTexturesFollowTheirDescriptor) {
  auto late = platform::GameObject::Create("late")->AddComponent<VideoPlayerController>();
  // Set before the first frame of this object, so Start replaces them: 10 becomes 750, and index 4
  // becomes 0.
  late->textureWidth = 10;
  late->currentClipIndex = 4;
  Step();
  EXPECT_EQ(late->textureWidth, 750);
  EXPECT_EQ(late->textureHeight, 1334);
  EXPECT_EQ(late->currentClipIndex, 0);

  for (bool stencil : {false, true}) {
    auto texture = controller->CreateTexture(stencil);
    const auto& d = texture->Descriptor();
    EXPECT_EQ(d.width, 750);
    EXPECT_EQ(d.height, 1334);
    EXPECT_EQ(d.colorFormat, platform::RenderTextureFormat::ARGB32);
    // Asking for a stencil brings 24 depth bits; without one the texture has no depth buffer.
    EXPECT_EQ(d.depthBufferBits, stencil ? 24 : 0);
    EXPECT_EQ(texture->HasStencil(), stencil);
    EXPECT_FALSE(d.useMipMap);
    EXPECT_EQ(d.filterMode, platform::FilterMode::Bilinear);
    EXPECT_EQ(d.wrapMode, platform::TextureWrapMode::Clamp);
  }
  // 1 << 30 is 1073741824, far above any usable height, and must be refused with an exception and
  // not yield a texture.
  controller->textureHeight = 1 << 30;
  EXPECT_THROW(controller->CreateTexture(false), std::invalid_argument);
}

}  // namespace
}  // namespace zt::audio
