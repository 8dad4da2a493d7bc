// The blur backdrop: one camera frame halved and doubled through the blur shader, shown on the
// layer's renderer with the camera switched off, and armed again by enabling the layer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/shader_properties.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/temporary_render_texture.hpp"
#include "platform/scene/camera.hpp"
#include "support/engine_fixture.hpp"
#include "ui/ui_gaussian_blur_layer.hpp"

namespace zt::ui {
namespace {

using platform::RenderTexture;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The blur shader with every draw listed as "<pass>:<width>x<height>".
struct DrawLog {
  std::vector<std::string> draws;
};

class BlurLayerTest : public DrawLog, public testing::EngineTest {
 protected:
  BlurLayerTest() {
    auto blur = platform::MakeBlurShader("Blur");
    std::vector<platform::Shader::Pass> passes;
    for (int pass = 0; pass < 2; ++pass)
      passes.push_back([this, blur, pass](const RenderTexture& from, RenderTexture& to) {
        draws.push_back(std::to_string(pass) + ":" + std::to_string(to.Width()) + "x" +
                        std::to_string(to.Height()));
        blur->Run(pass, from, to);
      });
    shader_ = std::make_shared<platform::Shader>("Test/Blur", std::move(passes));
    platform::Shader::Register(shader_);
  }
  ~BlurLayerTest() override { platform::Shader::ClearRegistry(); }

  // The layer on an object with a camera and, unless told otherwise, a mesh renderer.
  platform::Handle<UIGaussianBlurLayer> MakeLayer(bool withRenderer = true) {
    auto object = platform::GameObject::Create("Blur");
    camera_ = object->AddComponent<platform::Camera>();
    if (withRenderer) renderer_ = object->AddComponent<platform::MeshRenderer>();
    auto layer = object->AddComponent<UIGaussianBlurLayer>();
    layer->m_shr = shader_;
    layer->m_camera = camera_;
    return layer;
  }
  std::shared_ptr<RenderTexture> ShownTexture() const {
    return renderer_->GetPropertyBlock().GetRenderTexture(platform::PropertyToID("_MainTex"));
  }

  std::shared_ptr<platform::Shader> shader_;
  platform::Handle<platform::Camera> camera_;
  platform::Handle<platform::MeshRenderer> renderer_;
};

TEST_F(BlurLayerTest, OneFrameIsHalvedThenDoubledAndShownWithTheCameraOff) {
  struct Case {
    int width, height;
    std::vector<std::string> draws;
  };
  const std::vector<Case> cases = {
      {1080, 1920, {"0:540x960", "0:270x480", "0:135x240", "1:270x480", "1:540x960", "1:1080x1920"}},
      {4, 4, {"0:2x2", "0:1x1", "1:2x2", "1:4x4"}},  // stops halving at one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    engine().GetScreen().width = c.width;
    engine().GetScreen().height = c.height;
    draws.clear();
    auto layer = MakeLayer();
    Step();  // starts: renderer off, camera on; the camera's frame is blurred at once
    EXPECT_THAT(draws, ElementsAreArray(c.draws));
    EXPECT_TRUE(renderer_->Enabled());
    EXPECT_FALSE(camera_->Enabled());
    ASSERT_NE(ShownTexture(), nullptr);
    EXPECT_EQ(ShownTexture(), layer->Result());
    EXPECT_EQ(ShownTexture()->Width(), c.width);
    EXPECT_EQ(platform::LiveTemporaryRenderTextures(), 1u);
    Step(3);
    EXPECT_EQ(draws.size(), c.draws.size()) << "the camera stays off";
    auto shown = ShownTexture();
    platform::DestroyImmediate(layer->OwnerHandle());
    platform::ReleaseTemporaryRenderTexture(shown);
  }
}

TEST_F(BlurLayerTest, EnablingAgainReleasesTheResultOnceAndBlursAFreshFrame) {
  auto layer = MakeLayer();
  Step();
  const std::size_t firstRun = draws.size();
  layer->SetEnabled(false);
  layer->SetEnabled(true);
  EXPECT_EQ(platform::LiveTemporaryRenderTextures(), 0u);
  EXPECT_FALSE(renderer_->Enabled());
  EXPECT_TRUE(camera_->Enabled());
  EXPECT_EQ(layer->Result(), nullptr);
  layer->SetEnabled(false);
  layer->SetEnabled(true);  // nothing left to release: no second release
  Step();
  EXPECT_EQ(draws.size(), 2 * firstRun);
  EXPECT_EQ(platform::LiveTemporaryRenderTextures(), 1u);
  EXPECT_TRUE(renderer_->Enabled());
}

TEST_F(BlurLayerTest, WithoutAMeshRendererNothingIsDrawn) {
  auto layer = MakeLayer(false);
  Step(2);
  EXPECT_THAT(draws, IsEmpty());
  EXPECT_TRUE(camera_->Enabled());
  EXPECT_EQ(platform::LiveTemporaryRenderTextures(), 0u);
}

}  // namespace
}  // namespace zt::ui
