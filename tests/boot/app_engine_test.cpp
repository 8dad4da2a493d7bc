// The dormant engine shell: the entry, the modules in turn and the game start, one frame after it
// is made; a second shell replaces the first; the frame-rate overlay and its smoothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boot/app_engine.hpp"
#include "boot/fps_watcher.hpp"
#include "boot_fixture.hpp"
#include "logging/debuger.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zt::boot {
namespace {

using platform::GameObject;
using platform::NextFrame;
using platform::Routine;

using Journal = std::shared_ptr<std::vector<std::string>>;

// Drives AppEngine through frames of the test engine and checks its startup order, its single
// current instance and the overlay that FpsWatcher draws. Entry and Module append to one shared
// journal through the same coroutine, so the order of the lines shows whether a routine ended
// before the next began. AppEngine keeps static state, so tests that make several shells call
// ResetStaticState in between, except where the duplicate itself is under test. The overlay tests
// make an FpsWatcher directly and call OnUIUpdate by hand after Step.
class Entry final : public IAppEntry {
 public:
  explicit Entry(Journal journal) : journal_(std::move(journal)) {}
  Routine OnBeforeInit() override { return Step(journal_, "before"); }
  Routine OnGameStart() override { return Step(journal_, "game start"); }
  // Takes the journal and name by value: the coroutine frame then owns copies that survive the
  // suspension at NextFrame, where references to a caller's temporaries would dangle.
  static Routine Step(Journal journal, std::string name) {
    journal->push_back(name + " begins");
    co_await NextFrame{};
    journal->push_back(name + " ends");
  }

 private:
  Journal journal_;
};

class Module final : public IModuleInitable {
 public:
  Module(Journal journal, std::string name) : journal_(std::move(journal)), name_(std::move(name)) {}
  Routine Init() override { return Entry::Step(journal_, name_); }
  double InitProgress() const override { return 0; }

 private:
  Journal journal_;
  std::string name_;
};

class AppEngineTest : public BootTest {
 protected:
  static std::vector<std::string> Errors() { return platform::Console().Messages(platform::LogType::Error); }
};

TEST_F(AppEngineTest, RunsEntryModulesInTurnAndGameStartOneFrameAfterItIsMade) {
  auto journal = std::make_shared<std::vector<std::string>>();
  auto host = GameObject::Create("Engine");
  ModuleList modules{std::make_shared<Module>(journal, "a"), std::make_shared<Module>(journal, "b")};
  auto engine = AppEngine::New(host.Get(), std::make_shared<Entry>(journal), modules);
  EXPECT_TRUE(journal->empty());  // the first step waits a frame, so it sees what New set
  EXPECT_EQ(AppEngine::EngineInstance(), engine);
  // The cap of ten frames turns a startup that never finishes into a failed expectation instead of
  // a hang.
  for (int frame = 0; frame < 10 && !engine->IsInited; ++frame) Step();
  EXPECT_TRUE(engine->IsInited);
  EXPECT_THAT(*journal, ::testing::ElementsAre("before begins", "before ends", "a begins", "a ends",
                                               "b begins", "b ends", "game start begins", "game start ends"));
  EXPECT_THAT(Errors(), ::testing::IsEmpty());

  // Without an entry only the modules run.
  AppEngine::ResetStaticState();
  auto bare = AppEngine::New(GameObject::Create("Bare").Get(), nullptr, ModuleList{});
  Step(2);
  EXPECT_TRUE(bare->IsInited);
}

TEST_F(AppEngineTest, ASecondShellIsLoggedAndReplacesTheFirst) {
  auto first = AppEngine::New(GameObject::Create("A").Get(), nullptr, ModuleList{});
  auto second = AppEngine::New(GameObject::Create("B").Get(), nullptr, ModuleList{});
  EXPECT_THAT(Errors(), ::testing::ElementsAre(::testing::HasSubstr("Duplicated Instance Engine!!!")));
  EXPECT_EQ(AppEngine::EngineInstance(), second);
  // Destroying the current shell's owner empties EngineInstance; the first shell is not put back,
  // although its object was not destroyed here.
  platform::DestroyImmediate(second->Owner());
  EXPECT_FALSE(AppEngine::EngineInstance());
}

TEST_F(AppEngineTest, OnlyNewMakesAWorkingShell) {
  EXPECT_THROW(AppEngine::New(nullptr, nullptr, ModuleList{}), logging::AssertionError);
  // A missing module list is refused, while the empty ModuleList used elsewhere is a valid one.
  EXPECT_THROW(AppEngine::New(GameObject::Create("A").Get(), nullptr, std::nullopt), logging::AssertionError);
  // Drops whatever the two throws logged, so the assertion found below must come from the
  // component added without New.
  platform::Console().ClearEntries();

  GameObject::Create("Added")->AddComponent<AppEngine>();
  Step();
  EXPECT_THAT(Errors(), ::testing::Contains(::testing::HasSubstr("Assert Failed! ")));
}

TEST_F(AppEngineTest, RootUserIsAWritableDataFolder) {
  struct Case {
    std::string dataPath;
    bool root;
  };
  // The first path is the existing temporary folder, the second a folder below it that was never
  // created.
  for (const Case& c : {Case{temp().Path().string(), true}, Case{(temp() / "missing").string(), false}}) {
    platform::Application::State().dataPath = c.dataPath;
    AppEngine::ResetStaticState();
    AppEngine::New(GameObject::Create("E").Get(), nullptr, ModuleList{});
    EXPECT_EQ(AppEngine::IsRootUser, c.root) << c.dataPath;
  }
}

TEST_F(AppEngineTest, DebugBuildsShowTheOverlay) {
  for (bool debug : {false, true}) {
    AppEngine::ResetStaticState();
    platform::Application::State().isDebugBuild = debug;
    auto engine = AppEngine::New(GameObject::Create("E").Get(), nullptr, ModuleList{});
    EXPECT_EQ(AppEngine::IsDebugBuild(), debug);
    EXPECT_EQ(engine->ShowFps, debug);
    // The canvas and the watcher are looked for only after a frame, while ShowFps is already set
    // when New returns.
    Step();
    EXPECT_EQ(AppEngine::RenderWatcher() != nullptr, debug);
    EXPECT_EQ(static_cast<bool>(GameObject::Find("__FPSCanvas__")), debug);
    platform::DestroyImmediate(engine->Owner());
  }
}

TEST_F(AppEngineTest, WatchSmoothsTowardsTheSample) {
  FpsWatcher watcher(0.95f);
  EXPECT_EQ(watcher.Value, 0.0f);
  // The smoothing keeps 0.95 of the old value and adds 0.05 of the sample: 0.95 * 0 + 0.05 * 60 =
  // 3, then 0.95 * 3 + 3 = 5.85. The text shows the smoothed value, not the sample.
  EXPECT_EQ(watcher.Watch("FPS: {0:N0}", 60), "FPS: 3");
  EXPECT_NEAR(watcher.Value, 3.0f, 1e-5f);
  watcher.Watch("{0}", 60);
  EXPECT_NEAR(watcher.Value, 5.85f, 1e-5f);
}

TEST_F(AppEngineTest, TheOverlaySitsTopLeftAndShowsRateAndMemory) {
  // The first figure is the one shown: 1536 / 1024 = 1.500KB, where 4096 would give 4.000KB.
  platform::SystemInfo::State().heapFigures = [] { return platform::HeapFigures{1536, 4096}; };
  FpsWatcher watcher(0.95f);
  auto canvas = GameObject::Find("__FPSCanvas__");
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->GetComponent<platform::Canvas>()->Settings().renderMode,
            platform::RenderMode::ScreenSpaceOverlay);
  auto text = canvas->FindChild("FPSText");
  ASSERT_TRUE(text);
  const auto& rect = text->GetComponent<platform::RectTransform>()->Settings();
  // Pivot and both anchors at (0, 1) mean the top left corner, as y points up; the zero position
  // then puts the text right on it.
  EXPECT_EQ(rect.pivot, glm::vec2(0, 1));
  EXPECT_EQ(rect.anchorMin, glm::vec2(0, 1));
  EXPECT_EQ(rect.anchorMax, glm::vec2(0, 1));
  EXPECT_EQ(rect.sizeDelta, glm::vec2(300, 100));
  EXPECT_EQ(text->GetTransform().localPosition, glm::vec3(0));
  EXPECT_EQ(watcher.CacheText, text->GetComponent<platform::Text>());
  EXPECT_EQ(watcher.CacheText->Settings().font, platform::LoadBuiltinFont("Arial.ttf"));

  Step(1, 0.05);  // 20 frames per second
  watcher.OnUIUpdate();
  EXPECT_EQ(watcher._cacheMemoryStr, "Memory: 1.500KB");
  // One sample of 1 / 0.05 = 20 adds 0.05 * 20 = 1 to a value of zero.
  EXPECT_EQ(watcher._cacheFPSStr, "FPS: 1");
  EXPECT_EQ(watcher.CacheText->Settings().text, "FPS: 1\nMemory: 1.500KB");
  // Both texts exist: only every 30th frame samples again.
  const float sampled = watcher.Value;
  // Stops on the frame before a multiple of 30, so the next Step lands on the sampling frame.
  // There the value grows to about 0.95 * 1 + 0.05 * 20 = 1.95.
  while (platform::Time::FrameCount() % 30 != 29) {
    Step(1, 0.05);
    watcher.OnUIUpdate();
    ASSERT_EQ(watcher.Value, sampled);
  }
  Step(1, 0.05);
  watcher.OnUIUpdate();
  EXPECT_GT(watcher.Value, sampled);
}

TEST_F(AppEngineTest, AFrameWithoutTimeTakesNoSample) {
  FpsWatcher watcher(0.95f);
  // A zero time scale gives a frame of zero length, whose rate would be a division by zero; one
  // infinite sample would stay in the smoothed value for good.
  platform::Time::SetTimeScale(0);
  Step();
  watcher.OnUIUpdate();
  EXPECT_TRUE(std::isfinite(watcher.Value));
  EXPECT_EQ(watcher.Value, 0.0f);
  EXPECT_EQ(watcher._cacheFPSStr, "");
  platform::Time::SetTimeScale(1);
  Step(1, 0.1);
  watcher.OnUIUpdate();  // still missing a text: samples now
  // The rate is 1 / 0.1 = 10, and 0.05 * 10 = 0.5.
  EXPECT_NEAR(watcher.Value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace zt::boot
