// Materials at run time: keywords, properties by id over the stored named ones, and the count of
// sets that per-frame checks read.
#include <gtest/gtest.h>

#include <memory>

#include <glm/mat4x4.hpp>

#include "platform/assets/material.hpp"
#include "platform/assets/shader_properties.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform {
namespace {

// Id 0 is never handed out, so it can stand for "no property". Ids that belong to no name, 0 and
// negative ones, read back as an empty name.
TEST(PropertyIds, OneIdPerNameNeverZero) {
  const int a = PropertyToID("_IdTestA");
  const int b = PropertyToID("_IdTestB");
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(PropertyToID("_IdTestA"), a);
  EXPECT_EQ(PropertyName(b), "_IdTestB");
  EXPECT_EQ(PropertyName(0), "");
  EXPECT_EQ(PropertyName(-3), "");
}

TEST(MaterialKeywords, EnableOnceDisableAndAsk) {
  Material m("m", MaterialData{"Skin", {}, {}, {}, {"FOG"}});
  m.EnableKeyword("ROOTON");
  m.EnableKeyword("ROOTON");
  // The stored keyword comes first and the enabled one follows once, although it was enabled
  // twice.
  EXPECT_EQ(m.Data().keywords, (std::vector<std::string>{"FOG", "ROOTON"}));
  m.DisableKeyword("FOG");
  m.DisableKeyword("ABSENT");
  EXPECT_FALSE(m.IsKeywordEnabled("FOG"));
  EXPECT_TRUE(m.IsKeywordEnabled("ROOTON"));
  EXPECT_FALSE(m.IsKeywordEnabled("rooton"));  // names are case-sensitive
}

TEST(MaterialProperties, SetByIdOverStoredNamesAbsentReadsZero) {
  Material m("m", MaterialData{"Skin", {{"_Alpha", 0.6f}}, {{"_Tint", {1, 0, 0, 1}}}, {}, {}});
  const int alpha = PropertyToID("_Alpha");
  const int tint = PropertyToID("_Tint");
  const int absent = PropertyToID("_NeverSet");
  // Nothing has been set by id yet, so the value comes from the stored data, found through the
  // id's name.
  EXPECT_EQ(m.GetFloat(alpha), 0.6f);
  EXPECT_EQ(m.GetVector(tint), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(m.GetFloat(absent), 0.0f);
  EXPECT_EQ(m.GetVector(absent), glm::vec4(0.0f));
  EXPECT_EQ(m.GetTexture(absent), nullptr);

  // The value set by id now hides the stored 0.6.
  m.SetFloat(alpha, 0.3f);
  EXPECT_EQ(m.GetFloat(alpha), 0.3f);
  EXPECT_EQ(m.Data().floats.at("_Alpha"), 0.6f);  // the stored data stays as loaded

  auto texture = std::make_shared<Texture2D>("t", 1, 1);
  m.SetTexture(tint, texture);  // a new kind under the same id replaces the vector
  EXPECT_EQ(m.GetTexture(tint), texture);
  EXPECT_EQ(m.Properties().FindVector(tint), nullptr);
  const glm::mat4 matrix(2.0f);
  // An id that read as zero above can be given a value later. The check before the dereference has
  // to stop the test, since an absent matrix is a null pointer.
  m.SetMatrix(absent, matrix);
  ASSERT_NE(m.Properties().FindMatrix(absent), nullptr);
  EXPECT_EQ(*m.Properties().FindMatrix(absent), matrix);
}

// Three frames of two sets give a count of 6, even though `b` gets the same value each time. Only
// two properties exist at the end, because a repeated set overwrites its slot instead of adding
// one. A check that compares counts therefore sees every set, not just real changes.
TEST(MaterialProperties, EverySetCountsAndRepeatedSetsWriteInPlace) {
  Material m("m");
  const int a = PropertyToID("_CountA");
  const int b = PropertyToID("_CountB");
  for (int frame = 0; frame < 3; ++frame) {
    m.SetVector(a, glm::vec4(static_cast<float>(frame)));
    m.SetFloat(b, 1.0f);
  }
  EXPECT_EQ(m.SetCount(), 6u);
  EXPECT_EQ(m.Properties().Count(), 2);
  EXPECT_EQ(m.GetVector(a), glm::vec4(2.0f));
}

TEST(MaterialProperties, RunTimeSettingsAndDestroy) {
  Material m("m");
  // A material made without data starts in the geometry queue.
  EXPECT_EQ(m.RenderQueue(), kGeometryRenderQueue);
  m.SetRenderQueue(5999);  // kept as given
  EXPECT_EQ(m.RenderQueue(), 5999);
  m.SetFloat(PropertyToID("_Gone"), 1.0f);
  // Destroy also drops the properties set at run time. The C++ object itself stays and can still
  // be asked.
  m.Destroy();
  EXPECT_TRUE(m.Properties().Empty());
}

}  // namespace
}  // namespace zt::platform
