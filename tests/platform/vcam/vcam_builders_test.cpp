#include "platform/vcam/vcam_builders.hpp"

#include <gtest/gtest.h>

#include "platform/vcam/virtual_camera.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class VcamBuildersTest : public zt::testing::EngineTest {};

TEST_F(VcamBuildersTest, VirtualCamerasTakeTheirPriorityAndLens) {
  ComponentBuilders builders;
  AddVcamComponentBuilders(builders);
  const auto& build = *builders.Find("VirtualCamera");
  auto made = build(ComponentFields({{"priority", 20}, {"orthographicSize", 8}, {"farClipPlane", 50}}, {}));
  const auto& camera = dynamic_cast<VirtualCamera&>(*made);
  EXPECT_EQ(camera.Priority(), 20);
  EXPECT_EQ(camera.GetLens().orthographicSize, 8.0f);
  EXPECT_EQ(camera.GetLens().farClipPlane, 50.0f);
  EXPECT_EQ(camera.GetLens().fieldOfView, 60.0f);
  EXPECT_THROW(build(ComponentFields({{"priority", "high"}}, {})), FieldKindError);
}

}  // namespace
}  // namespace zt::platform
