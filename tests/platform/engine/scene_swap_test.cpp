// Swapping the one scene: a created scene takes over at once, and unloading the old one destroys
// what it left unkept at the end of that frame and completes in the next, even with time stopped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "recorder.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {
namespace {

using platform::GameObject;
using ::testing::ElementsAre;

class SceneSwapTest : public RecordLog, public EngineTest {};

TEST_F(SceneSwapTest, UnloadingTheOldSceneDestroysItsUnkeptObjectsThenCompletesNextFrame) {
  auto old = GameObject::Create("Old");
  GameObject::Create("OldChild", old);
  old->AddComponent<Recorder>(log, "old");
  auto kept = GameObject::Create("Kept");
  kept->AddComponent<Recorder>(log, "kept");
  platform::DontDestroyOnLoad(kept);
  // Lets the Start calls of both recorders happen now, before the log is cleared.
  Step();
  // With scaled time standing still, the unload can only complete by counting frames.
  platform::Time::SetTimeScale(0);
  platform::Trace().Clear();
  log.clear();

  // Taken before the switch, because afterwards the active id is that of the new scene.
  const int oldScene = platform::ActiveSceneId();
  const int quit = platform::CreateScene("quit");
  // Creating a scene does not activate it; the engine stays on "Main" until SetActiveScene.
  EXPECT_EQ(engine().GetScene().Name(), "Main");
  platform::SetActiveScene(quit);
  EXPECT_EQ(engine().GetScene().Name(), "quit");
  // Made after the switch, so it belongs to the new scene and survives the unload.
  auto fresh = GameObject::Create("Fresh");
  fresh->AddComponent<Recorder>(log, "fresh");
  int completions = 0;
  platform::UnloadSceneAsync(oldScene, [&] {
    ++completions;
    log.push_back("completed");
  });
  EXPECT_TRUE(old);  // nothing goes before the end of the frame

  // The first frame destroys the old objects at its end, the second reports completion, and three
  // more show that the callback is not repeated.
  Step();
  EXPECT_FALSE(old);
  EXPECT_FALSE(GameObject::Find("OldChild"));
  EXPECT_TRUE(kept);
  EXPECT_TRUE(fresh);
  EXPECT_EQ(completions, 0);
  Step();
  EXPECT_EQ(completions, 1);
  Step(3);
  EXPECT_EQ(completions, 1);
  // Removes the per-frame lines; "LateUpdate" ends in "Update" too, so one test covers both.
  std::erase_if(log, [](const std::string& line) { return line.ends_with("Update"); });
  // No "kept.OnDestroy" appears: DontDestroyOnLoad carried that object over.
  EXPECT_THAT(log, ElementsAre("fresh.Awake", "fresh.Start", "old.OnDestroy", "completed"));
  EXPECT_THAT(platform::Trace().Texts("engine"),
              ElementsAre("engine:SceneManager.CreateScene(quit)", "engine:SceneManager.SetActiveScene(quit)",
                          "engine:SceneManager.UnloadSceneAsync(Main)",
                          "engine:SceneManager.UnloadSceneAsync.completed(Main)"));
}

TEST_F(SceneSwapTest, OnlyAnEarlierSceneUnloads) {
  const int first = platform::ActiveSceneId();
  // The active scene cannot be unloaded, and an id that was never created cannot be activated.
  EXPECT_THROW(platform::UnloadSceneAsync(first, {}), std::logic_error);
  EXPECT_THROW(platform::SetActiveScene(42), std::invalid_argument);
  const int second = platform::CreateScene("second");
  platform::SetActiveScene(second);
  platform::UnloadSceneAsync(first, {});
  // Refused although no frame has passed: the first request already uses up the id, without
  // waiting for completion.
  EXPECT_THROW(platform::UnloadSceneAsync(first, {}), std::invalid_argument);  // once
}

}  // namespace
}  // namespace zt::testing
