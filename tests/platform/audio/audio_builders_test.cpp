/*
 * Builds an AudioSource from named fields, through the builder registered under that name, and
 * checks the settings it ends up with. Clip references are resolved by a lookup that the test
 * supplies.
 */
#include "platform/audio/audio_builders.hpp"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class AudioBuildersTest : public zt::testing::EngineTest {};

TEST_F(AudioBuildersTest, AudioSourcesTakeTheirClipAndSettings) {
  ComponentBuilders builders;
  AddAudioComponentBuilders(builders);
  auto clip = std::make_shared<AudioClip>("click", AudioClipData{1.5f, 1, 22050, {}});
  // Both the path and the asset type must match; anything else resolves to null.
  AssetLookup lookup = [&](std::string_view reference, AssetType type) -> AssetPtr {
    return reference == "sfx/click.wav" && type == AssetType::AudioClip ? clip : nullptr;
  };
  const auto& build = *builders.Find("AudioSource");
  auto made = build(ComponentFields({{"clip", "sfx/click.wav"}, {"loop", true}, {"volume", 0.25}}, lookup));
  const auto& source = dynamic_cast<AudioSource&>(*made);
  EXPECT_EQ(source.Clip(), clip);
  EXPECT_TRUE(source.Loop());
  EXPECT_EQ(source.Volume(), 0.25f);
  EXPECT_FALSE(source.Mute());
  // Building a source does not start it, even with a clip and looping set.
  EXPECT_FALSE(source.PlayRequested());
  // A string is not converted to a boolean; the wrong kind throws.
  EXPECT_THROW(build(ComponentFields({{"mute", "no"}}, lookup)), FieldKindError);
}

}  // namespace
}  // namespace zt::platform
