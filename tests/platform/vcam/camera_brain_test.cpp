// The camera brain: which virtual camera is live, how it blends the real camera over to it, and
// that the end of a blend lands exactly on the target.
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/world_transform.hpp"
#include "platform/vcam/camera_brain.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class CameraBrainTest : public testing::EngineTest {
 protected:
  CameraBrainTest() {
    auto object = GameObject::Create("Main Camera");
    camera = object->AddComponent<Camera>();
    brain = object->AddComponent<CameraBrain>();
  }
  Handle<VirtualCamera> Virtual(const char* name, glm::vec3 position, float size, int priority = 10) {
    auto object = GameObject::Create(name);
    object->GetTransform().localPosition = position;
    auto v = object->AddComponent<VirtualCamera>();
    v->GetLens().orthographicSize = size;
    v->SetPriority(priority);
    return v;
  }
  glm::vec3 Position() const { return WorldPosition(camera->Owner()); }
  float Size() const { return camera->Settings().orthographicSize; }

  Handle<Camera> camera;
  Handle<CameraBrain> brain;
};

TEST_F(CameraBrainTest, PicksByPriorityThenLatestActivation) {
  auto a = Virtual("a", {1, 0, 0}, 1);
  auto b = Virtual("b", {2, 0, 0}, 2);
  EXPECT_EQ(CameraBrain::ChooseLive(), b);  // same priority, b activated later
  a->Owner().SetActive(false);
  a->Owner().SetActive(true);
  EXPECT_EQ(CameraBrain::ChooseLive(), a);
  b->SetPriority(11);
  EXPECT_EQ(CameraBrain::ChooseLive(), b);
  b->SetEnabled(false);
  a->Owner().SetActive(false);
  EXPECT_FALSE(CameraBrain::ChooseLive());
}

TEST_F(CameraBrainTest, TheFirstLiveCameraCutsAndNoLiveCameraLeavesTheRealOne) {
  camera->Owner().GetTransform().localPosition = {9, 9, 9};
  Step(1, kFrame);
  EXPECT_EQ(Position(), glm::vec3(9, 9, 9));
  auto a = Virtual("a", {1, 2, 3}, 7);
  a->Owner().GetTransform().localRotation = EulerRotation({55, 0, 0});
  Step(1, kFrame);
  EXPECT_EQ(Position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(std::abs(glm::dot(WorldRotation(camera->Owner()), WorldRotation(a->Owner()))), 1.0f, 1e-6f);
  EXPECT_EQ(Size(), 7.0f);
}

TEST_F(CameraBrainTest, ABlendFollowsSmoothstepAndEndsExactlyOnTheTarget) {
  brain->SetDefaultBlendTime(0.5f);
  auto from = Virtual("from", {0, 0, 0}, 10);
  Step(1, kFrame);
  const glm::quat turn = EulerRotation({0, 90, 0});
  auto to = Virtual("to", {3.3f, 0.7f, -1.9f}, 6.1f, 20);
  to->Owner().GetTransform().localRotation = turn;
  Step(15, kFrame);  // 0.25 s into the blend
  const float s = 0.5f;
  EXPECT_TRUE(glm::all(
      glm::epsilonEqual(Position(), glm::mix(glm::vec3(0), glm::vec3(3.3f, 0.7f, -1.9f), s), 1e-4f)));
  EXPECT_NEAR(Size(), glm::mix(10.0f, 6.1f, s), 1e-4f);
  const glm::quat expected = glm::slerp(glm::quat(1, 0, 0, 0), turn, s);
  EXPECT_NEAR(std::abs(glm::dot(WorldRotation(camera->Owner()), expected)), 1.0f, 1e-5f);
  EXPECT_TRUE(brain->IsBlending());
  Step(16, kFrame);  // one frame past 0.5 s
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Position(), glm::vec3(3.3f, 0.7f, -1.9f));
  EXPECT_EQ(Size(), 6.1f);
  to->GetLens().orthographicSize = 4.4f;  // later frames follow the target exactly
  Step(1, kFrame);
  EXPECT_EQ(Size(), 4.4f);
}

TEST_F(CameraBrainTest, BlendTimeZeroCutsAndDeactivatingTheLiveCameraBlendsBack) {
  auto base = Virtual("base", {0, 0, 0}, 10);
  Step(1, kFrame);
  brain->SetDefaultBlendTime(0);
  auto standby = Virtual("standby", {5, 0, 0}, 3, 20);
  Step(1, kFrame);
  EXPECT_EQ(Position(), glm::vec3(5, 0, 0));
  brain->SetDefaultBlendTime(1);
  standby->Owner().SetActive(false);
  Step(1, kFrame);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_GT(Position().x, 0.0f);
  EXPECT_LT(Position().x, 5.0f);
  Step(61, kFrame);
  EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(brain->ActiveCamera(), base);
}

TEST_F(CameraBrainTest, TheFollowStagePlacesTheCameraAtTargetPlusOffset) {
  auto target = GameObject::Create("target");
  target->GetTransform().localPosition = {10, 0, 10};
  auto v = Virtual("v", {0, 0, 0}, 5);
  EXPECT_EQ(v->Follow(), nullptr);
  v->SetFollow({target, {0, 20, -5}});
  Step(1, kFrame);
  EXPECT_EQ(Position(), glm::vec3(10, 20, 5));
  v->Follow()->offset = {1, 1, 1};
  target->GetTransform().localPosition = {0, 0, 0};
  Step(1, kFrame);
  EXPECT_EQ(Position(), glm::vec3(1, 1, 1));
}

}  // namespace
}  // namespace zt::platform
