/*
 * Checks how GameObjectPool parks copies of a prefab under a root object, hands them out and takes
 * them back. The pool is filled by its constructor, NextAvailableObject takes from
 * availableObjStack, and ReturnObjectToPool puts an object back if the given name fits. The tests
 * read that stack directly and compare it with the objects' active state and parent.
 */
#include "util/game_object_pool.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/log_console.hpp"
#include "platform/scene/world_transform.hpp"
#include "support/engine_fixture.hpp"

namespace zt::util {
namespace {

using platform::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameObjectPoolTest : public testing::EngineTest {
 protected:
  GameObjectPoolTest() {
    prefab_ = GameObject::Create("Bullet");
    root_ = GameObject::Create("Pool");
    // The root is moved and scaled on purpose, so that a parked object which simply inherited the
    // root's transform would show up in the position check.
    root_->GetTransform().localPosition = {5, 0, 0};
    root_->GetTransform().localScale = {2, 2, 2};
    // Errors() reads the whole console, so what was logged during setup is dropped first.
    platform::Console().ClearEntries();
  }
  static std::vector<std::string> Errors() { return platform::Console().Messages(platform::LogType::Error); }

  platform::Handle<GameObject> prefab_;
  platform::Handle<GameObject> root_;
};

TEST_F(GameObjectPoolTest, ObjectsAreParkedInactiveAtTheOriginUnderTheRoot) {
  GameObjectPool pool("bullets", prefab_, 2, root_);
  ASSERT_EQ(pool.availableObjStack.size(), 2u);
  for (const auto& parked : pool.availableObjStack) {
    EXPECT_FALSE(parked->ActiveSelf());
    EXPECT_EQ(parked->Parent(), root_);
    // The origin is meant in world space, while the scale of 1 is local. Under a root at x = 5
    // with scale 2, world x = 0 needs local x = -2.5.
    EXPECT_EQ(platform::WorldPosition(*parked), glm::vec3(0));
    EXPECT_EQ(parked->GetTransform().localScale, glm::vec3(1));
  }
  // Copied before the request, since the handle leaves the stack then. The object parked last is
  // handed out first.
  auto last = pool.availableObjStack.back();
  auto got = pool.NextAvailableObject();
  EXPECT_EQ(got, last);
  EXPECT_TRUE(got->ActiveSelf());
  EXPECT_EQ(got->Parent(), root_);  // handed out where it was parked
  EXPECT_EQ(pool.availableObjStack.size(), 1u);
}

TEST_F(GameObjectPoolTest, AnEmptyPoolMakesOneObjectPerRequest) {
  GameObjectPool pool("bullets", prefab_, 0, root_);
  EXPECT_EQ(root_->ChildCount(), 0u);
  // The new object goes straight to the caller without staying on the stack, but it is still a
  // child of the root.
  auto got = pool.NextAvailableObject();
  EXPECT_EQ(root_->ChildCount(), 1u);
  EXPECT_TRUE(got->ActiveSelf());
  EXPECT_THAT(pool.availableObjStack, IsEmpty());
}

TEST_F(GameObjectPoolTest, OnlyItsOwnNameParksAnObjectAgain) {
  GameObjectPool pool("bullets", prefab_, 1, root_);
  auto got = pool.NextAvailableObject();
  // Detached so that a refused return can be seen to change nothing: the object must stay active
  // and without a parent.
  got->SetParent({});
  pool.ReturnObjectToPool("Bullets", got);  // names compare exactly
  // The message ends with a space, and ElementsAre compares the full text.
  EXPECT_THAT(Errors(), ElementsAre("Trying to add object to incorrect pool bullets "));
  EXPECT_TRUE(got->ActiveSelf());
  EXPECT_FALSE(got->Parent());
  pool.ReturnObjectToPool("bullets", got);
  EXPECT_FALSE(got->ActiveSelf());
  EXPECT_EQ(pool.availableObjStack.size(), 1u);
}

}  // namespace
}  // namespace zt::util
