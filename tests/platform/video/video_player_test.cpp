#include <gtest/gtest.h>

#include <memory>

#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/video/video_player.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class VideoPlayerTest : public zt::testing::EngineTest {
 protected:
  Handle<VideoPlayer> player = GameObject::Create("screen")->AddComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, ASetClipWaitsForPlayAndPauseKeepsItPaused) {
  auto intro = std::make_shared<VideoClip>("intro");
  player->SetClip(intro);
  EXPECT_EQ(player->Clip(), intro);
  EXPECT_FALSE(player->IsPlaying());
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  player->Pause();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(player->IsPaused());
  player->Play();
  player->SetClip(std::make_shared<VideoClip>("outro"));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->IsPaused());
  player->Pause();
  EXPECT_FALSE(player->IsPaused());
}

TEST_F(VideoPlayerTest, RequestsAreTracedWithTheClip) {
  Trace().Clear();
  player->Play();
  player->SetClip(std::make_shared<VideoClip>("intro"));
  player->Pause();
  player->Stop();
  EXPECT_EQ(Trace().Texts("video"),
            (std::vector<std::string>{
                "video:VideoPlayer.Play(screen null)", "video:VideoPlayer.clip(screen intro)",
                "video:VideoPlayer.Pause(screen intro)", "video:VideoPlayer.Stop(screen intro)"}));
}

}  // namespace
}  // namespace zt::platform
