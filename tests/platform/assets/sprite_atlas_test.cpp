/*
 * Checks how sprites, their atlas and its texture share their lifetimes, and how a texture takes
 * in encoded images. A sprite looked up in an atlas is an object of its own but points to the
 * atlas's texture, so destroying one sprite leaves the others alone while destroying the atlas
 * affects them all. The texture tests cover failed loads, bad pixel counts and forged sizes.
 */
#include <gtest/gtest.h>

#include "platform/assets/builder.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform {
namespace {

// Two 2 x 2 frames at opposite corners of a 4 x 4 texture.
SpriteAtlas Icons() {
  return SpriteAtlas("icons", std::make_shared<Texture2D>("icons", SolidImage(4, 4, 1, 2, 3)),
                     {{"a", {0, 0, 2, 2}}, {"b", {2, 2, 2, 2}}});
}

TEST(SpriteAtlas, EveryLookupGivesAFreshSpriteOfTheAtlasTexture) {
  SpriteAtlas atlas = Icons();
  auto first = atlas.GetSprite("a");
  auto second = atlas.GetSprite("a");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Name(), "a");
  EXPECT_EQ(first->Frame().rect, (SpriteRect{0, 0, 2, 2}));
  // The sprites share the atlas's texture; a lookup makes no copy of the pixels.
  EXPECT_EQ(first->Texture(), atlas.Texture());
  first->Destroy();
  EXPECT_TRUE(second->Alive()) << "sprites are destroyed one by one";
  EXPECT_EQ(atlas.GetSprite("c"), nullptr);
  EXPECT_EQ(atlas.GetSprite("A"), nullptr) << "sprite names are exact";
}

TEST(SpriteAtlas, DestroyingTheAtlasTakesItsTextureAlong) {
  SpriteAtlas atlas = Icons();
  auto sprite = atlas.GetSprite("b");
  atlas.Destroy();
  EXPECT_EQ(atlas.GetSprite("b"), nullptr);
  // The sprite outlives its atlas but is left with a dead texture, so code that draws a sprite
  // cannot go by the sprite's own Alive alone.
  EXPECT_TRUE(sprite->Alive());
  EXPECT_FALSE(sprite->Texture()->Alive());
}

TEST(Texture2D, LoadImageTakesTheImageSizeAndKeepsTheOldPixelsOnFailure) {
  Texture2D texture("avatar", 150, 150);
  EXPECT_EQ(texture.Pixels().rgba.size(), 150u * 150u * 4u);
  EXPECT_FALSE(texture.LoadImage("not a png"));
  EXPECT_FALSE(texture.LoadImage(""));
  // Both failed loads must leave the size as it was; the next load replaces 150 x 150 with the
  // image's own 3 x 2.
  EXPECT_EQ(texture.Width(), 150);
  ASSERT_TRUE(texture.LoadImage(EncodePng(SolidImage(3, 2, 10, 20, 30, 40))));
  EXPECT_EQ(texture.Pixels(), SolidImage(3, 2, 10, 20, 30, 40));
  // A 2 x 2 image needs 16 bytes and gets 3.
  EXPECT_THROW(Texture2D("bad", Image{2, 2, {1, 2, 3}}), std::invalid_argument);
  EXPECT_THROW(EncodePng(Image{}), std::invalid_argument);
}

TEST(Texture2D, ForgedImageSizesDecodeAsNone) {
  std::string png = EncodePng(SolidImage(1, 1, 0, 0, 0));
  // Width and height sit at bytes 16..23 of the header chunk.
  for (int at : {16, 20}) {  // 20000 x 20000, past the decoder's size limit
    // The sizes are stored highest byte first: 00 00 4e 20 is 20000.
    png[at] = 0;
    png[at + 1] = 0;
    png[at + 2] = 0x4e;
    png[at + 3] = 0x20;
  }
  EXPECT_EQ(DecodeImage(png), std::nullopt);
  // The header chunk ends at byte 33 (8 of signature, 8 of length and type, 13 of data, 4 of CRC),
  // so 30 bytes stop inside it.
  EXPECT_EQ(DecodeImage(png.substr(0, 30)), std::nullopt);
}

}  // namespace
}  // namespace zt::platform
