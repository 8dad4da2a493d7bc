// Shaders by name, drawing between render textures through a material's shader, the headless
// blur passes, and temporary render textures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/render/shader.hpp"
#include "platform/render/temporary_render_texture.hpp"

namespace zt::platform {
namespace {

// A texture whose red channel holds `red`, row by row from the bottom; other channels 0.
RenderTexture Red(int width, int height, const std::vector<int>& red) {
  RenderTextureDescriptor d;
  d.width = width;
  d.height = height;
  RenderTexture t(d);
  // Pixels take four bytes each, so the red of pixel i sits at i * 4. The list may be shorter than
  // the texture, even empty, but must not hold more than width * height values, since the index is
  // not checked.
  for (std::size_t i = 0; i < red.size(); ++i) t.Pixels()[i * 4] = static_cast<std::uint8_t>(red[i]);
  return t;
}

std::vector<int> RedOf(const RenderTexture& t) {
  std::vector<int> out;
  for (std::size_t i = 0; i < t.Pixels().size(); i += 4) out.push_back(t.Pixels()[i]);
  return out;
}

class ShaderTest : public ::testing::Test {
 protected:
  // The registry is static and outlives a test, so the fixture fills it before each test and
  // empties it afterwards.
  ShaderTest() { Shader::Register(MakeBlurShader("Blur")); }
  ~ShaderTest() override { Shader::ClearRegistry(); }
};

TEST_F(ShaderTest, BlurPassesAverageDownAndInterpolateUp) {
  struct Case {
    const char* name;
    int pass;
    RenderTexture source;
    int width, height;
    std::vector<int> red;
  };
  // Left block of the first case: (0 + 100 + 100 + 200) / 4 = 100; right block: (200 + 200 + 0 +
  // 0) / 4 = 100. When doubling, the destination centres fall at source positions -0.25, 0.25,
  // 0.75 and 1.25; the outer two are held at the edge pixels and the inner two mix to 50 and 150.
  const std::vector<Case> cases = {
      {"halving averages each 2x2 block", 0, Red(4, 2, {0, 100, 200, 200, 100, 200, 0, 0}), 2, 1, {100, 100}},
      {"one pixel from three rows", 0, Red(1, 3, {30, 60, 90}), 1, 1, {60}},
      {"doubling interpolates, edges held", 1, Red(2, 1, {0, 200}), 4, 1, {0, 50, 150, 200}},
  };
  auto material = MakeMaterial(*Shader::Find("Blur"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTextureDescriptor d;
    d.width = c.width;
    d.height = c.height;
    RenderTexture destination(d);
    Blit(c.source, destination, *material, c.pass);
    EXPECT_EQ(RedOf(destination), c.red);
  }
}

TEST_F(ShaderTest, AMaterialNamesItsShaderAndUnknownOnesOrPassesAreRefused) {
  auto blur = Shader::Find("Blur");
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(blur->PassCount(), 2);
  auto material = MakeMaterial(*blur);
  EXPECT_EQ(material->Data().shader, "Blur");
  RenderTexture a = Red(2, 2, {}), b = Red(1, 1, {});
  // The blur shader has passes 0 and 1, so 2 is the first index out of range.
  EXPECT_THROW(Blit(a, b, *material, 2), std::out_of_range);
  Shader::ClearRegistry();
  EXPECT_EQ(Shader::Find("Blur"), nullptr);
  // The material holds its shader's name and Blit looks that name up, so a material made earlier
  // stops working once the registry is cleared.
  EXPECT_THROW(Blit(a, b, *material, 0), std::invalid_argument);
}

TEST(TemporaryRenderTextureTest, LiveOnesAreCountedAndGivenBackOnce) {
  // Counts are compared with this starting value, so the test does not depend on the counter being
  // zero when it begins.
  const std::size_t before = LiveTemporaryRenderTextures();
  auto a = GetTemporaryRenderTexture(8, 4);
  auto b = GetTemporaryRenderTexture(2, 2, 24);
  EXPECT_EQ(a->Width(), 8);
  EXPECT_TRUE(b->HasStencil());
  EXPECT_EQ(LiveTemporaryRenderTextures(), before + 2);
  ReleaseTemporaryRenderTexture(a);
  EXPECT_EQ(LiveTemporaryRenderTextures(), before + 1);
  EXPECT_THROW(ReleaseTemporaryRenderTexture(a), std::logic_error);
  // An equal descriptor is not enough: a texture that was not handed out as a temporary is
  // refused.
  EXPECT_THROW(ReleaseTemporaryRenderTexture(std::make_shared<RenderTexture>(b->Descriptor())),
               std::logic_error);
  // The refused request must leave the count alone, which the last comparison with before
  // confirms.
  EXPECT_THROW(GetTemporaryRenderTexture(0, 4), std::invalid_argument);
  ReleaseTemporaryRenderTexture(b);
  EXPECT_EQ(LiveTemporaryRenderTextures(), before);
}

}  // namespace
}  // namespace zt::platform
