#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.hpp"
#include "support/engine_fixture.hpp"
#include "util/k_tool.hpp"

namespace zt::util {
namespace {

using platform::GameObject;

class KToolSceneTest : public testing::EngineTest {
 protected:
  static void Place(GameObject& object) {
    object.GetTransform() = {{1, 2, 3}, glm::angleAxis(0.5f, glm::vec3(0, 0, 1)), {2, 3, 4}};
  }
};

TEST_F(KToolSceneTest, ResetsKeepOnlyWhatTheyAreAskedToKeep) {
  struct Case {
    bool selfRotation, selfScale;
  };
  const glm::quat identity(1, 0, 0, 0);
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.selfRotation) + std::to_string(c.selfScale));
    auto object = GameObject::Create("A");
    Place(*object);
    const auto placed = object->GetTransform();
    KTool::ResetTransform(*object, c.selfRotation, c.selfScale);
    const auto& t = object->GetTransform();
    EXPECT_EQ(t.localPosition, glm::vec3(0));
    EXPECT_EQ(t.localRotation, c.selfRotation ? placed.localRotation : identity);
    EXPECT_EQ(t.localScale, c.selfScale ? placed.localScale : glm::vec3(1));
  }
  auto object = GameObject::Create("B");
  Place(*object);
  KTool::ResetLocalTransform(*object);
  EXPECT_EQ(object->GetTransform().localPosition, glm::vec3(0));
  EXPECT_EQ(object->GetTransform().localRotation, identity);
  EXPECT_EQ(object->GetTransform().localScale, glm::vec3(1));
}

TEST_F(KToolSceneTest, CopiesTransformsAndSetsLayersDownTheTree) {
  auto source = GameObject::Create("S");
  Place(*source);
  auto target = GameObject::Create("T");
  KTool::CopyTransformToTarget(*source, *target);
  EXPECT_EQ(target->GetTransform().localPosition, source->GetTransform().localPosition);
  EXPECT_EQ(target->GetTransform().localRotation, source->GetTransform().localRotation);
  EXPECT_EQ(target->GetTransform().localScale, source->GetTransform().localScale);

  auto child = GameObject::Create("C", target);
  auto grandChild = GameObject::Create("G", child);
  child->SetActive(false);
  KTool::SetLayer(*target, 5);
  EXPECT_EQ(target->Layer(), 5);
  EXPECT_EQ(child->Layer(), 5);
  EXPECT_EQ(grandChild->Layer(), 5);
  EXPECT_EQ(source->Layer(), 0);
}

}  // namespace
}  // namespace zt::util
