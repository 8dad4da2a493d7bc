// The tree of debugger tabs: path rules, registration errors, selection and shutdown order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debuglib/debugger_manager.hpp"
#include "expect_zt_exception.hpp"
#include "recording_window.hpp"

namespace zt::debuglib {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The windows append their calls to one shared log, which is declared first because their
// initialisers use it. The manager comes last and so is destroyed first, while the windows
// registered with it still exist.
class WindowTreeTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  RecordingWindow console{"Console", log};
  RecordingWindow system{"System", log};
  RecordingWindow screen{"Screen", log};
  RecordingWindow extra{"Extra", log};
  DebuggerManager manager;

  // Gives a root with Console at index 0 and the group Information at index 1, which holds System
  // and then Screen. The log is emptied so that a test sees only the calls it causes itself.
  void RegisterStandard() {
    manager.RegisterDebuggerWindow("Console", &console, {});
    manager.RegisterDebuggerWindow("Information/System", &system, {});
    manager.RegisterDebuggerWindow("Information/Screen", &screen, {});
    log.clear();
  }
};

TEST_F(WindowTreeTest, RegistrationFailuresLeaveNothingRegisteredOrInitialised) {
  RegisterStandard();
  struct Case {
    std::string path;
    IDebuggerWindow* window;
    const char* message;
  };
  // Each case breaks one rule: empty path, null window, path already taken, and a path that runs
  // through Console, which is a window and cannot hold children. The window `extra` must not be
  // initialised by any of them, which the empty log shows.
  const Case cases[] = {
      {"", &extra, "Path is invalid."},
      {"Extra", nullptr, "Debugger window is invalid."},
      {"Information/System", &extra, "Debugger window has been registered."},
      {"Console/X", &extra, "Debugger window has been registered, can not create debugger window group."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ExpectZTException([&] { manager.RegisterDebuggerWindow(c.path, c.window, {}); }, c.message);
  }
  EXPECT_THAT(log, IsEmpty());
  EXPECT_THAT(manager.DebuggerWindowRoot().GetDebuggerWindowNames(), ElementsAre("Console", "Information"));
  EXPECT_EQ(manager.GetDebuggerWindow("Information/System"), &system);
}

TEST_F(WindowTreeTest, PathsSplitAtTheFirstSlashUnlessItEndsThePath) {
  RegisterStandard();
  // The only slash is the last character, so there is no split: the whole text "Other/" names a
  // window at the root, and "Other" does not find it.
  manager.RegisterDebuggerWindow("Other/", &extra, {std::string("arg")});
  EXPECT_THAT(log, ElementsAre("Extra.Initialize"));
  ASSERT_EQ(extra.args.size(), 1u);
  EXPECT_THAT(manager.DebuggerWindowRoot().GetDebuggerWindowNames(),
              ElementsAre("Console", "Information", "Other/"));
  EXPECT_EQ(manager.GetDebuggerWindow("Other/"), &extra);
  EXPECT_EQ(manager.GetDebuggerWindow("Other"), nullptr);
  EXPECT_EQ(manager.GetDebuggerWindow("Console/System"), nullptr);
  // A path that stops at a group returns the group itself.
  EXPECT_NE(manager.GetDebuggerWindow("Information"), nullptr);
}

TEST_F(WindowTreeTest, APartialSelectKeepsTheSelectionsMadeOnTheWay) {
  RegisterStandard();
  // Information is selected in the root before the lookup of its child fails, and that step is not
  // undone: the call returns false, yet the index is 1.
  EXPECT_FALSE(manager.SelectDebuggerWindow("Information/Nothing"));
  EXPECT_EQ(manager.DebuggerWindowRoot().SelectedIndex(), 1);
  EXPECT_TRUE(manager.SelectDebuggerWindow("Information/Screen"));
  auto* information = dynamic_cast<IDebuggerWindowGroup*>(manager.GetDebuggerWindow("Information"));
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(information->SelectedWindow(), &screen);
  // Console cannot be descended into, so this fails before the root's selection moves: the index
  // stays 1 and does not become 0.
  EXPECT_FALSE(manager.SelectDebuggerWindow("Console/Deeper"));
  EXPECT_EQ(manager.DebuggerWindowRoot().SelectedIndex(), 1);
  EXPECT_THAT(log, IsEmpty());  // selection by path neither leaves nor enters
}

TEST_F(WindowTreeTest, UnregisterShutsTheWindowDownAndUnknownPathsChangeNothing) {
  RegisterStandard();
  EXPECT_FALSE(manager.UnregisterDebuggerWindow("Information/Nothing"));
  // Console has no children, so the System window under Information is not mistaken for it.
  EXPECT_FALSE(manager.UnregisterDebuggerWindow("Console/System"));
  EXPECT_THAT(log, IsEmpty());
  EXPECT_TRUE(manager.UnregisterDebuggerWindow("Information/System"));
  EXPECT_THAT(log, ElementsAre("System.Shutdown"));
  EXPECT_EQ(manager.GetDebuggerWindow("Information/System"), nullptr);
  // The index is not adjusted: it now points past the one child left.
  EXPECT_TRUE(manager.SelectDebuggerWindow("Information/Screen"));
}

TEST_F(WindowTreeTest, UpdatesReachTheSelectedChainOnlyWhileActiveAndDestroyShutsDownInOrder) {
  RegisterStandard();
  // Selecting works while the manager is inactive, but the first update reaches nobody. Once
  // active, the update follows the selection from the root through Information to Screen, and
  // Console and System get none.
  manager.SelectDebuggerWindow("Information/Screen");
  manager.Update(0.1f, 0.1f);
  EXPECT_THAT(log, IsEmpty());
  manager.ActiveWindow(true);
  manager.Update(0.1f, 0.1f);
  EXPECT_THAT(log, ElementsAre("Screen.OnUpdate"));
  log.clear();
  manager.Destroy();
  EXPECT_FALSE(manager.ActiveWindow());
  // Windows shut down in the order they were registered, with a group's children taken at the
  // group's place.
  EXPECT_THAT(log, ElementsAre("Console.Shutdown", "System.Shutdown", "Screen.Shutdown"));
  EXPECT_EQ(manager.DebuggerWindowRoot().DebuggerWindowCount(), 0);
}

}  // namespace
}  // namespace zt::debuglib
