// The boot component: the start order, entering the game, the content scale, the data cache,
// the debug console and the hand-over to the restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/audio_manager.hpp"
#include "audio/hooks.hpp"
#include "boot/lua_game.hpp"
#include "boot/main.hpp"
#include "boot/resource_access.hpp"
#include "boot/start_game.hpp"
#include "boot_fixture.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "update/check/game_version.hpp"
#include "update/check/gate_config.hpp"
#include "update/loading/hu_loading.hpp"

namespace zt::boot {
namespace {

using platform::Handle;
using platform::ScreenMatchMode;

// The start-up as the boot makes it: its own steps, the engine's, and its calls into the UI
// toolkit (the loading view's own toolkit calls are left out).
std::vector<std::string> StartTrace() {
  std::vector<std::string> out;
  for (const auto& entry : platform::Trace().Entries()) {
    // Passing 0 as the start position makes rfind a prefix test: only details that begin with
    // "fonts/" count, not ones that merely contain it.
    const bool bootUi =
        entry.layer == "ui" &&
        (entry.detail.rfind("fonts/", 0) == 0 || entry.call == "FontManager.RegisterFont" ||
         entry.call == "GRoot.SetContentScaleFactor" || entry.call == "UIObjectFactory.SetLoaderExtension" ||
         entry.call == "Stage.Instantiate");
    if (entry.layer == "boot" || entry.layer == "engine" || bootUi) out.push_back(entry.Text());
  }
  return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// A missing item gives list.size(), so IndexOf(a) < IndexOf(b) fails when a is missing but passes
// when only b is. The last item of a chain therefore needs its own check against size() or with
// Contains.
std::size_t IndexOf(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

class MainTest : public BootTest {
 protected:
  // Boots and runs until the start routine has entered the game (0.5 s after the first frame).
  Handle<Main> BootIntoGame() {
    Handle<Main> main = StartGame(engine(), temp().Path() / "package");
    // The first frame starts the routine, the second brings it to 0.3 s and the third to 0.6 s,
    // which is past its 0.5 s wait.
    Step(3, 0.3);
    return main;
  }
};

TEST_F(MainTest, StartsInTheOrderOfItsStepsAndEntersTheGame) {
  // Stored before the boot so that the country step has a known answer: the same FR is expected in
  // the trace and in GameVersion::Country.
  platform::PlayerPrefs::SetString("__my_country", "FR");
  // The global counter starts from nil and grows with each run in the same Lua state, so it shows
  // a second run as well as a missing one.
  WriteScript("init.lua", "initRuns = (initRuns or 0) + 1\nprint('init ran')");
  Handle<Main> main = StartGame(engine(), temp().Path() / "package");
  Step(2, 0.3);  // started; the start routine waits 0.5 s of engine time
  // Only 0.3 s of the 0.5 s wait has passed here, so the loading view must not be open yet.
  EXPECT_FALSE(Contains(StartTrace(), "boot:HULoading.Open"));
  Step(1, 0.3);

  // The whole list is compared, so an extra, missing or moved step fails the test, and a new boot
  // step has to be entered here at its place. ResMgr.PreloadManifest stands twice on purpose: once
  // before the update check and once while the game is entered.
  EXPECT_EQ(StartTrace(), (std::vector<std::string>{
                              // the boot scene's network manager, made before Main
                              "engine:Object.DontDestroyOnLoad(NetworkManager)",
                              // the UI's stage, before the first view
                              "ui:Stage.Instantiate",
                              "engine:Object.DontDestroyOnLoad(AudioManager)",
                              // creation: the three fonts, in order, under their aliases
                              "ui:Resources.Load(fonts/ARVO-REGULAR)",
                              "ui:FontManager.RegisterFont(Arvo=Arvo)",
                              "ui:Resources.Load(fonts/ITCEDSCR)",
                              "ui:FontManager.RegisterFont(Itcedscr=Itcedscr)",
                              "ui:Resources.Load(fonts/MyanmarText-Regular)",
                              "ui:FontManager.RegisterFont(Thai=Thai)",
                              // start
                              "boot:Main.Instance",
                              "engine:Application.targetFrameRate(35)",
                              "engine:Screen.sleepTimeout(-1)",
                              "boot:LossTrack.Add(launchgame=1)",
                              "boot:Main.StartRoutine(PlayTipsInternational)",
                              "boot:CultureInfo.CurrentCulture(InvariantCulture)",
                              // 0.5 s later (the default screen is 1080 x 1920, wider than the design)
                              "ui:GRoot.SetContentScaleFactor(750x1334 MatchHeight)",
                              "boot:HULoading.Open",
                              "boot:HULoading.SetLoadingTipUp(init sdk)",
                              "boot:HULoading.SetLoadingTipUp(init filesystem)",
                              "boot:GateConfig.GetCountry(FR)",
                              "boot:KResourceModule.Instance(simulate=false)",
                              "boot:ResMgr.SetFileSearchStrategy",
                              "boot:BuglyTool.InitBuglySDK",
                              "boot:HULoading.SetLoadingTipUp(init manifest)",
                              "boot:ResMgr.PreloadManifest",
                              "boot:HULoading.SetLoadingTipUp(check downloading)",
                              "boot:GameVersion.CheckUpdate",
                              // the check lets the game run: GotoGame
                              "boot:LossTrack.Add(prepare_first_launch_begin=1)",
                              "ui:UIObjectFactory.SetLoaderExtension(CustomGLoader)",
                              "engine:Object.DontDestroyOnLoad(Main)",
                              "boot:ResMgr.PreloadManifest",
                              "boot:LuaModule.CallScript(Init)",
                              "boot:HULoading.Close",
                              "boot:LossTrack.Add(prepare_first_launch_end=1)",
                              "boot:GameVersion.ResetTrackState",
                          }));

  const auto console = ConsoleMessages();
  // This one has to be proved present first, because a missing message would get the index size()
  // and let the comparison below it pass.
  ASSERT_LT(IndexOf(console, "gotoGame!!!!!!"), console.size());
  EXPECT_LT(IndexOf(console, "========InitMain==========="), IndexOf(console, "gotoGame!!!!!!"));
  EXPECT_LT(IndexOf(console, "gotoGame!!!!!!"), IndexOf(console, "init ran"));
  // The warning after the entry module comes after what the module printed.
  const auto warning = std::find_if(console.begin(), console.end(), [](const std::string& m) {
    return m.find("重新初始化 init") != std::string::npos;
  });
  ASSERT_NE(warning, console.end());
  // This also proves that "init ran" was printed at all, which the comparison with gotoGame above
  // leaves open.
  EXPECT_LT(IndexOf(console, "init ran"), static_cast<std::size_t>(warning - console.begin()));

  EXPECT_EQ(EvalLua<int>("return initRuns"), 1);
  EXPECT_EQ(Main::Instance.Get(), main.Get());
  EXPECT_EQ(update::GameVersion::Country, "FR");
  EXPECT_FALSE(update::HULoading::packageAdded);
  EXPECT_TRUE(main->GetComponent<LuaGame>());
  EXPECT_TRUE(main->Owner().KeptAcrossLoads());
}

TEST_F(MainTest, TheAudioManagerAnswersBeforeTheGameAndHostsItsRoutinesOnTheBootstrapComponent) {
  Handle<Main> main = StartGame(engine(), temp().Path() / "package");
  auto manager = audio::AudioManager::getInstance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->Owner().Name(), "AudioManager");
  EXPECT_TRUE(manager->Owner().KeptAcrossLoads());
  // No frame has run, so there is no LuaGame component to host routines yet. The manager itself
  // already answers; the host appears once the game is entered.
  EXPECT_EQ(audio::Hooks().routineHost(), nullptr);
  Step(3, 0.3);
  ASSERT_TRUE(LuaGame::Instance());
  EXPECT_EQ(audio::Hooks().routineHost(), LuaGame::Instance().Get());
  EXPECT_TRUE(EvalLua<bool>("return Zentharo.AudioManager.getInstance() ~= nil"));
}

TEST_F(MainTest, EnteringTheGameAgainRunsTheEntryModuleOnce) {
  WriteScript("init.lua", "initRuns = (initRuns or 0) + 1");
  Handle<Main> main = BootIntoGame();
  // The boot has entered the game once already. This call and the one from Lua are the second and
  // third entries, and neither may run the module again or add another LuaGame.
  main->GotoGame();
  RunLua("Zentharo.Main.Instance:GotoGame()");
  EXPECT_EQ(EvalLua<int>("return initRuns"), 1);
  EXPECT_EQ(main->Owner().GetComponents<LuaGame>().size(), 1u);

  platform::LoadScene("Battle");  // the boot object survives scene loads
  EXPECT_TRUE(main);
  // A failed entry module would leave its reason here, as the next test shows, so an empty value
  // means that no entry reported a failure.
  EXPECT_FALSE(platform::Application::State().failureAtEnd.has_value());
}

TEST_F(MainTest, AFailingEntryModuleIsLoggedAndEnteringTheGameCompletes) {
  // The error sits on the second line of the script so that the expected "init.lua:2:" proves that
  // the reported line number follows the script.
  WriteScript("init.lua", "local ok = false\nerror('no game today')");
  BootIntoGame();

  const auto entries = platform::Console().Entries();
  auto failure = std::find_if(entries.begin(), entries.end(), [](const platform::LogEntry& e) {
    return e.type == platform::LogType::Exception &&
           e.message.find("init.lua:2: no game today") != std::string::npos;
  });
  ASSERT_NE(failure, entries.end()) << platform::Trace().Dump();
  // The traceback belongs to the logged exception only; the reason kept for the end of the run,
  // compared in full below, is the bare message without it.
  EXPECT_NE(failure->message.find("stack traceback"), std::string::npos);

  const auto trace = StartTrace();
  // The script error must not cut the entry short: the view still closes after the call, and the
  // closing report and the tracking reset still follow.
  EXPECT_LT(IndexOf(trace, "boot:LuaModule.CallScript(Init)"), IndexOf(trace, "boot:HULoading.Close"));
  EXPECT_TRUE(Contains(trace, "boot:LossTrack.Add(prepare_first_launch_end=1)"));
  EXPECT_TRUE(Contains(trace, "boot:GameVersion.ResetTrackState"));
  EXPECT_TRUE(LuaGame::Instance());
  EXPECT_FALSE(platform::Application::QuitRequested());
  // The run goes on, and ends non-zero with the reason whenever it ends.
  EXPECT_EQ(platform::Application::State().failureAtEnd,
            "the Lua entry module Init failed: init.lua:2: no game today");
}

TEST_F(MainTest, TheContentScaleMatchesTheHeightOnlyForScreensWiderThanTheDesign) {
  struct Case {
    int width, height;
    ScreenMatchMode mode;
  };
  // The design is 750 x 1334, a ratio of about 0.5622. 751 x 1334 gives about 0.5630 and 1080 x
  // 1920 gives 0.5625, both wider, so the height is matched. 1500 x 2668 has exactly the design's
  // ratio, and an equal ratio matches the width, as do the narrower 749 x 1334 and 1080 x 2400
  // (0.45).
  for (const Case& c :
       {Case{750, 1334, ScreenMatchMode::MatchWidth}, Case{751, 1334, ScreenMatchMode::MatchHeight},
        Case{1500, 2668, ScreenMatchMode::MatchWidth}, Case{749, 1334, ScreenMatchMode::MatchWidth},
        Case{1080, 1920, ScreenMatchMode::MatchHeight}, Case{1080, 2400, ScreenMatchMode::MatchWidth}}) {
    EXPECT_EQ(ScreenMatchFor(static_cast<float>(c.width), static_cast<float>(c.height)), c.mode)
        << c.width << "x" << c.height;
  }

  platform::Screen::SetResolution(750, 1334);
  // The safe area is made shorter than the screen to tell the two apart. It must be stored in
  // sArea, but the mode has to come from the full resolution: 750 / 1260 is about 0.595, which
  // would have matched the height.
  platform::Screen::SetSafeArea({0, 40, 750, 1260});
  auto object = platform::GameObject::Create("Boot");
  auto main = object->AddComponent<Main>();
  main->setScreenMatch();
  EXPECT_EQ(main->sArea, (platform::Rect{0, 40, 750, 1260}));
  // Reading the last trace entry means that setScreenMatch may record nothing after the scale
  // call.
  EXPECT_EQ(platform::Trace().Entries().back().Text(), "ui:GRoot.SetContentScaleFactor(750x1334 MatchWidth)");
}

TEST_F(MainTest, TheDataCacheKeepsTheLastValueAndReadsEmptyForMissingKeys) {
  // With the key cleared, the first SetData is not a repeat, so the single warning expected below
  // can only come from the second one. Deleting a key that is not there must not warn either.
  Main::DelData("k");
  Main::SetData("k", "a");
  Main::SetData("k", "b");
  EXPECT_EQ(Main::GetData("k"), "b");
  EXPECT_EQ(platform::Console().Messages(platform::LogType::Warning).size(), 1u);
  EXPECT_NE(platform::Console().Messages(platform::LogType::Warning)[0].find("SetDataCache repeat key: k"),
            std::string::npos);
  // A missing key reads as an empty string, so callers cannot tell it from a key that was set to
  // an empty value.
  EXPECT_EQ(Main::GetData("ServerId"), "");
  Main::DelData("never-set");
  Main::DelData("k");
  EXPECT_EQ(Main::GetData("k"), "");

  // Scripts reach the cache through the boot component.
  BootIntoGame();
  // Methods are called with a colon on the instance, while _dataCache and Restarted belong to the
  // class table; both ways must show the same cache. The sArea check relies on the default screen
  // of 1080 x 1920 with no safe area set.
  RunLua(R"(
    local main = Zentharo.Main.Instance
    main:SetData("PlayerId", "p-7")
    assert(main:GetData("PlayerId") == "p-7" and main:GetData("nothing") == "")
    assert(Zentharo.Main._dataCache.PlayerId == "p-7")
    main:DelData("PlayerId")
    assert(main.isRestart == false and Zentharo.Main.Restarted() == false)
    assert(main.sArea.width == 1080 and main.sArea.height == 1920)
  )");
  // The script deleted the key, and C++ sees it gone, so both sides work on one cache and not on
  // copies.
  EXPECT_EQ(Main::GetData("PlayerId"), "");
}

TEST_F(MainTest, TheDebugConsoleIsShownOnlyOnPlayersOutsideProduction) {
  struct Case {
    const char* name;
    bool withConsole;
    platform::RuntimePlatform platform;
    const char* stage;
    bool shown;  // kept and activated, and the window listeners reach Lua
  };
  // The first case meets all the conditions, and each other case breaks one of them.
  // "TaiWanProduction" is hidden too, so comparing the stage for equality with "Production" would
  // not be enough.
  for (const Case& c :
       {Case{"player", true, platform::RuntimePlatform::Android, "Develop", true},
        Case{"production", true, platform::RuntimePlatform::Android, "Production", false},
        Case{"production variant", true, platform::RuntimePlatform::Android, "TaiWanProduction", false},
        Case{"editor", true, platform::RuntimePlatform::WindowsEditor, "Develop", false},
        Case{"no console", false, platform::RuntimePlatform::Android, "Develop", false}}) {
    SCOPED_TRACE(c.name);
    // Platform and stage are set before the component exists, because its Start decides on the
    // console in the frame stepped below.
    platform::Application::SetPlatform(c.platform);
    update::GateConfig::Stage = c.stage;
    // Run again for every case, so both counters go back to 0 and the counts below belong to this
    // case alone.
    RunLua(R"(
      shown, hidden = 0, 0
      function OnShowDebugLogWindowListen() shown = shown + 1 end
      function OnHideDebugLogWindowListen() hidden = hidden + 1 end
    )");
    Handle<platform::GameObject> console;
    if (c.withConsole) {
      console = platform::GameObject::Create("DebugConsole");
      // Made inactive, so that ActiveSelf() being true later proves that Start activated it.
      console->SetActive(false);
    }
    auto main = platform::GameObject::Create("Boot")->AddComponent<Main>();
    // The field has to be filled between AddComponent and the first frame, since Start runs in
    // that frame and looks at it.
    main->_DebugConsole = console;
    Step(1);  // Start

    if (c.shown) {
      ASSERT_TRUE(console);
      EXPECT_TRUE(console->ActiveSelf());
      EXPECT_EQ(main->_DebugConsole, console);
    } else {
      // Hidden means destroyed, not just inactive: both the component's field and the test's own
      // handle to the object must read as empty.
      EXPECT_FALSE(main->_DebugConsole);
      EXPECT_FALSE(console);  // destroyed, or never there
    }
    // The listeners are called directly in every case. When the console is not shown they must do
    // nothing, so both Lua counters stay at 0.
    main->OnShowDebugLogWindow();
    main->OnHideDebugLogWindow();
    EXPECT_EQ(EvalLua<int>("return shown"), c.shown ? 1 : 0);
    EXPECT_EQ(EvalLua<int>("return hidden"), c.shown ? 1 : 0);
    // The boot object is removed at once, so that the next round starts without this round's Main.
    platform::DestroyImmediate(main->Owner());
  }
}

TEST_F(MainTest, InitMainRunsTheStartRoutineAgain) {
  WriteScript("init.lua", "initRuns = (initRuns or 0) + 1");
  Handle<Main> main = BootIntoGame();
  // Without this, the steps of the first boot would still be in the trace and satisfy the checks
  // below.
  platform::Trace().Clear();
  // The routine waits its 0.5 s again from here: one frame of 0.3 s is too short for the update
  // check, and the second one reaches 0.6 s.
  main->InitMain();
  Step(1, 0.3);
  EXPECT_FALSE(Contains(StartTrace(), "boot:GameVersion.CheckUpdate"));
  Step(1, 0.3);
  const auto trace = StartTrace();
  EXPECT_TRUE(Contains(trace, "ui:GRoot.SetContentScaleFactor(750x1334 MatchHeight)"));
  EXPECT_LT(IndexOf(trace, "boot:HULoading.Open"), IndexOf(trace, "boot:GameVersion.CheckUpdate"));
  // Proves that the check is in the trace, because the comparison above would also pass if it were
  // missing.
  EXPECT_LT(IndexOf(trace, "boot:GameVersion.CheckUpdate"), trace.size());
  EXPECT_EQ(EvalLua<int>("return initRuns"), 1);  // the game was entered already
}

TEST_F(MainTest, FinishHotUpdateHandsOverToTheRestartATenthOfASecondLater) {
  Handle<Main> main = BootIntoGame();
  int restarts = 0;
  // The hand-over is observed through the operation registered under this name; the lambda counts
  // how often it is called.
  main->RegisterOperation("doFinishHotUpdate", [&restarts] { ++restarts; });
  // Emptied so that the one warning expected below is the one that FinishHotUpdate writes, not one
  // from the boot.
  platform::Console().ClearEntries();

  main->FinishHotUpdate();
  EXPECT_TRUE(main->isFinishHotUpdate);
  const auto warnings = platform::Console().Messages(platform::LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // The text is followed by exactly 49 digits 1 and then a line break; including the line break
  // makes a 50th digit fail the match.
  EXPECT_NE(warnings[0].find("FinishHotUpdate" + std::string(49, '1') + "\n"), std::string::npos)
      << warnings[0];
  // 0.06 s is below the delay of 0.1 s, and the second step brings it to 0.12 s, so the call must
  // fall in that second step, and only once.
  Step(1, 0.06);
  EXPECT_EQ(restarts, 0);
  Step(1, 0.06);
  EXPECT_EQ(restarts, 1);
}

TEST_F(MainTest, TheGlobalEditionLeavesTheCrashReporterToTheCheck) {
  // Set before the boot, because the start routine chooses its steps by the package identifier
  // while it runs.
  platform::Application::State().identifier = update::GameVersion::GlobalPackageIdentifier;
  BootIntoGame();
  const auto trace = StartTrace();
  // Shows that the routine got past the place where the crash reporter would have started, so its
  // absence below is not due to an early stop.
  EXPECT_TRUE(Contains(trace, "boot:GameVersion.CheckUpdate"));
  EXPECT_FALSE(Contains(trace, "boot:BuglyTool.InitBuglySDK"));
}

TEST_F(MainTest, ABootStepThatThrowsEndsTheRunWithTheReason) {
  // The manifest is preloaded before the update check, so a throw here must stop the routine
  // before CheckUpdate. The exception is to end up as the quit reason and not leave the frame
  // step.
  Resources().preloadManifest = [] { throw std::runtime_error("there is no manifest to read"); };
  BootIntoGame();
  ASSERT_TRUE(platform::Application::State().quit.has_value());
  EXPECT_NE(platform::Application::State().quit->reason.find("there is no manifest to read"),
            std::string::npos);
  EXPECT_FALSE(Contains(StartTrace(), "boot:GameVersion.CheckUpdate"));
}

// The package's configuration is read by the launch report (the gate's address), the debug
// console and the crash reporter (the stage): a report that cannot be sent is dropped and the
// start goes on; the first step that needs the configuration ends the run naming the file and
// the parse error.
TEST_F(MainTest, AnUnreadableConfigurationDropsTheLaunchReportAndEndsTheRunWithTheReason) {
  struct Case {
    const char* name;
    const char* config;  // nullptr: no config.json
    bool withConsole;    // the console needs the stage in the start itself
    const char* reason;
  };
  // Kept because the cases overwrite or remove the file, and it has to be put back after the loop.
  const std::string packaged = temp().Read("package/config.json");
  for (const Case& c :
       {Case{"missing", nullptr, false, "the package has no config.json"},
        Case{"broken", "{ \"Develop\": ", false, "config.json is not valid JSON: "},
        Case{"missing, with console", nullptr, true, "the package has no config.json"},
        Case{"broken, with console", "{ \"Develop\": ", true, "config.json is not valid JSON: "}}) {
    SCOPED_TRACE(c.name);
    if (c.config)
      temp().Write("package/config.json", c.config);
    else
      std::filesystem::remove(temp().Path() / "package/config.json");
    // The cases share one process, so each starts with the configuration state reset, no quit
    // recorded and empty logs; otherwise the result of the case before could answer for this one.
    update::GateConfig::ResetForTests();
    platform::Application::State().quit.reset();
    platform::Trace().Clear();
    platform::Console().ClearEntries();

    Handle<platform::GameObject> console;
    if (c.withConsole) console = platform::GameObject::Create("DebugConsole");
    Handle<Main> main = StartGame(engine(), temp().Path() / "package");
    // Assigned before the first frame, as Start needs the console, and through it the stage, in
    // that frame.
    main->_DebugConsole = console;
    Step(1);

    EXPECT_THAT(platform::Console().Messages(platform::LogType::Warning),
                ::testing::Contains(::testing::StartsWith("Report Event dropped: launchgame: ")));
    // Past the report the start routine is started; the console's step ends the run at once.
    EXPECT_TRUE(Contains(StartTrace(), "boot:Main.StartRoutine(PlayTipsInternational)"));
    // With a console the run has ended within the first frame. Without one nothing has needed the
    // configuration yet, because the start routine is still in its 0.5 s wait.
    EXPECT_EQ(platform::Application::State().quit.has_value(), c.withConsole);
    // Three more frames add 0.9 s, enough for the start routine to finish its wait and reach the
    // step that fails in the cases without a console.
    Step(3, 0.3);
    const auto& quit = platform::Application::State().quit;
    ASSERT_TRUE(quit.has_value());
    EXPECT_NE(quit->code, 0);
    EXPECT_THAT(quit->reason, ::testing::HasSubstr(c.reason));
    EXPECT_FALSE(Contains(StartTrace(), "boot:GameVersion.CheckUpdate"));
    // The handles are tested first, because either object may already be gone by the time the case
    // ends.
    if (main) platform::DestroyImmediate(main->Owner());
    if (console) platform::DestroyImmediate(*console);
  }
  // The fixture reads the stage when it ends.
  temp().Write("package/config.json", packaged);
  update::GateConfig::ResetForTests();
}

}  // namespace
}  // namespace zt::boot
