#include "platform/video/video_builders.hpp"

#include <gtest/gtest.h>

#include "platform/video/video_player.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class VideoBuildersTest : public zt::testing::EngineTest {};

TEST_F(VideoBuildersTest, VideoPlayersTakeTheirClipWithoutStarting) {
  ComponentBuilders builders;
  AddVideoComponentBuilders(builders);
  auto clip = std::make_shared<VideoClip>("intro", VideoClipData{3.0, 16, 9, 30.0, {}});
  AssetLookup lookup = [&](std::string_view reference, AssetType type) -> AssetPtr {
    return reference == "video/intro.mp4" && type == AssetType::VideoClip ? clip : nullptr;
  };
  const auto& build = *builders.Find("VideoPlayer");
  auto made = build(ComponentFields({{"clip", "video/intro.mp4"}}, lookup));
  EXPECT_EQ(dynamic_cast<VideoPlayer&>(*made).Clip(), clip);
  EXPECT_FALSE(dynamic_cast<VideoPlayer&>(*made).IsPlaying());
  auto none = build(ComponentFields({{"clip", "video/none.mp4"}}, lookup));
  EXPECT_EQ(dynamic_cast<VideoPlayer&>(*none).Clip(), nullptr);
  EXPECT_THROW(build(ComponentFields({{"clip", 7}}, lookup)), FieldKindError);
}

}  // namespace
}  // namespace zt::platform
