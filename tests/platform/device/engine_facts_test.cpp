// Engine facts beyond the device's: quality switches, heap figures and the list of live objects.
#include "platform/device/engine_facts.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets/asset_types.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/device/live_objects.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

using ::testing::ElementsAre;

class EngineFactsTest : public zt::testing::EngineTest {
 protected:
  // The facts are static and outlive the fixture, so a quality level or heap figure set here would
  // reach the next test without this reset.
  ~EngineFactsTest() override { EngineFacts::Reset(); }
};

TEST_F(EngineFactsTest, AQualityLevelChangeIsTracedAndAnUnknownOneIgnored) {
  EngineFacts::SetQualityLevel(4, true);
  EngineFacts::SetQualityLevel(0, false);
  // 6 and -1 lie outside the known levels: the level stays at the 0 set before, and neither call
  // leaves a trace entry.
  EngineFacts::SetQualityLevel(6, false);
  EngineFacts::SetQualityLevel(-1, false);
  EXPECT_EQ(EngineFacts::State().quality.level, 0);
  EXPECT_THAT(Trace().Texts("engine"),
              ElementsAre("engine:QualitySettings.SetQualityLevel(Very High, expensive)",
                          "engine:QualitySettings.SetQualityLevel(Very Low)"));
  EngineFacts::Reset();
  // The reset returns to the default level 2, not to the last valid one.
  EXPECT_EQ(EngineFacts::State().quality.level, 2);
}

TEST_F(EngineFactsTest, HeapFiguresComeFromTheAllocatorUntilSet) {
  // The allocator's own figures (zero under a sanitizer's allocator).
  EXPECT_GE(EngineFacts::ProcessHeapUsedSize(), 0);
  EXPECT_GE(EngineFacts::ProcessHeapSize(), 0);
  // Setting a figure overrides the allocator from then on; the two are set apart, so a mix-up of
  // used and total size would show as 5 against 7.
  EngineFacts::State().profiler.processHeapUsedSize = 5;
  EngineFacts::State().profiler.processHeapSize = 7;
  EXPECT_EQ(EngineFacts::ProcessHeapUsedSize(), 5);
  EXPECT_EQ(EngineFacts::ProcessHeapSize(), 7);
}

struct Probe : Component {};

TEST_F(EngineFactsTest, LiveObjectsAreTheAssetsThenSceneObjectsAndComponents) {
  auto text = std::make_shared<TextAsset>("facts.text", "abc");
  auto object = GameObject::Create("facts.object");
  object->AddComponent<Probe>();
  std::vector<LiveObject> mine;
  // The list covers everything alive, including objects this test did not make, so it is narrowed
  // by name. The component passes the filter because it is listed under its object's name.
  for (const LiveObject& live : LiveObjects())
    if (live.name.starts_with("facts.")) mine.push_back(live);
  ASSERT_EQ(mine.size(), 3u);
  EXPECT_EQ(mine[0].typeName, "TextAsset");
  // A text asset counts its content, here the three characters of "abc"; objects and components
  // get fixed sizes.
  EXPECT_EQ(mine[0].size, 3);
  EXPECT_EQ(mine[1].typeName, "GameObject");
  EXPECT_EQ(mine[1].size, kSceneObjectSize);
  EXPECT_EQ(mine[2].typeName, "Probe");
  EXPECT_EQ(mine[2].name, "facts.object");
  EXPECT_EQ(mine[2].size, kComponentSize);
}

}  // namespace
}  // namespace zt::platform
