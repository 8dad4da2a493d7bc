// The debugger console: kept entries, counts, filters, rows, selection and stored settings.
#include "debuglib/console_window.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debugger_fixture.hpp"
#include "debuglib/utility_text.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/imgui/clipboard.hpp"

namespace zt::debuglib {
namespace {

using platform::LogType;
using platform::imgui::ControlKind;
using ::testing::ElementsAre;

// The console is listening before a test body starts, so logs written there reach it. Settings are
// read in Initialize, so a test of stored settings needs a window of its own.
class ConsoleWindowTest : public DebuggerTest {
 protected:
  ConsoleWindowTest() { console.Initialize({}); }
  ~ConsoleWindowTest() override { console.Shutdown(); }

  void Draw() { DebuggerTest::Draw(console); }
  // Gives the kept messages oldest first, filtered or not.
  std::vector<std::string> Messages() const {
    std::vector<std::shared_ptr<LogNode>> nodes;
    console.GetRecentLogs(&nodes);
    std::vector<std::string> messages;
    for (const auto& node : nodes) messages.push_back(node->LogMessage());
    return messages;
  }
  // The rows of the last pass: toggles inside the first scroll view.
  std::vector<const platform::imgui::DrawnControl*> Rows() const {
    std::vector<const platform::imgui::DrawnControl*> rows;
    bool inside = false;
    for (const auto& control : gui.LastPass()) {
      // Once rows have been collected, a later scroll view is not entered, which keeps the detail
      // view's controls out. If the first view held no toggle, the next one is looked at as well.
      if (control.kind == ControlKind::BeginScrollView) inside = rows.empty();
      if (control.kind == ControlKind::EndScrollView) inside = false;
      if (inside && control.kind == ControlKind::Toggle) rows.push_back(&control);
    }
    return rows;
  }
  // Time and frame number are taken from the entry itself, since a test cannot know them
  // beforehand.
  std::string RowOf(const LogNode& node, const char* colour, const std::string& text) const {
    return Utility::Text::Format("<color=#{0}>[{1:HH:mm:ss.fff}][{2}] {3}</color>", colour,
                                 node.LocalLogTime(), node.LogFrameCount(), text);
  }
  // Null when the console holds nothing.
  std::shared_ptr<LogNode> Newest() const {
    std::vector<std::shared_ptr<LogNode>> nodes;
    console.GetRecentLogs(&nodes, 1);
    return nodes.empty() ? nullptr : nodes.front();
  }

  ConsoleWindow console;
};

TEST_F(ConsoleWindowTest, OnlyTheNewestEntriesAreKeptAndTheEvictedOnesArePooled) {
  // One more than the console keeps by default, so exactly "1" is evicted.
  for (int i = 1; i <= 101; ++i) platform::Console().Log(std::to_string(i));
  const std::vector<std::string> kept = Messages();
  ASSERT_EQ(kept.size(), 100u);
  EXPECT_EQ(kept.front(), "2");
  EXPECT_EQ(kept.back(), "101");
  const std::vector<ReferencePoolInfo> pools = ReferencePool::GetAllReferencePoolInfos();
  ASSERT_EQ(pools.size(), 1u);
  EXPECT_EQ(pools[0].ReleaseReferenceCount(), 1);
  EXPECT_EQ(pools[0].UnusedReferenceCount(), 1);
  platform::Console().Log("102");  // reuses the pooled entry
  // The count stays at 101 because "102" took the entry that "1" had given back; a newly made one
  // would have raised it to 102.
  EXPECT_EQ(ReferencePool::GetAllReferencePoolInfos()[0].AddReferenceCount(), 101);

  std::vector<std::shared_ptr<LogNode>> newest;
  console.MaxLine(10);
  platform::Console().Log("103");
  console.GetRecentLogs(&newest, 3);
  ASSERT_EQ(newest.size(), 3u);
  EXPECT_EQ(newest[0]->LogMessage(), "101");
  EXPECT_EQ(newest[2]->LogMessage(), "103");
  console.GetRecentLogs(&newest, 0);
  EXPECT_EQ(newest.size(), 3u);  // a count below 1 leaves the list alone
  // Passes if the call returns: a null list has to be tolerated.
  console.GetRecentLogs(nullptr, 3);
}

TEST_F(ConsoleWindowTest, TheNewestThreeOfTenAreTheLastThreeOldestFirst) {
  for (int i = 1; i <= 10; ++i) platform::Console().Log(std::to_string(i));
  std::vector<std::shared_ptr<LogNode>> nodes;
  console.GetRecentLogs(&nodes, 3);
  std::vector<std::string> messages;
  for (const auto& node : nodes) messages.push_back(node->LogMessage());
  EXPECT_THAT(messages, ElementsAre("8", "9", "10"));
  // Asking for more than is kept gives all ten. The list is replaced, not added to, or it would
  // now hold 3 + 10 = 13.
  console.GetRecentLogs(&nodes, 50);
  EXPECT_EQ(nodes.size(), 10u);
}

TEST_F(ConsoleWindowTest, RowsAreColouredFirstLinesAndCountsFollowTheStoredType) {
  platform::Console().Write(LogType::Assert, "asserted");
  platform::Console().Write(LogType::Log, "first line\nsecond line");
  platform::Console().Write(LogType::Exception, "thrown");
  Draw();
  std::vector<std::shared_ptr<LogNode>> nodes;
  console.GetRecentLogs(&nodes);
  ASSERT_EQ(nodes.size(), 3u);
  // The stored type is already Error, so colour, count and filter all treat the assert as an
  // error.
  EXPECT_EQ(nodes[0]->LogType(), LogType::Error);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->text, RowOf(*nodes[0], "ff0000ff", "asserted"));
  // The row stops at the line break; the second line is left to the detail view.
  EXPECT_EQ(rows[1]->text, RowOf(*nodes[1], "ffffffff", "first line"));
  EXPECT_EQ(rows[2]->text, RowOf(*nodes[2], "b23333ff", "thrown"));
  EXPECT_EQ(console.ErrorCount(), 1);
  EXPECT_EQ(console.InfoCount(), 1);
  EXPECT_EQ(console.FatalCount(), 1);
  EXPECT_NE(gui.First(ControlKind::Toggle, "Error (1)"), nullptr);

  gui.Toggle("Error (1)");
  Draw();
  EXPECT_EQ(Rows().size(), 2u);  // the assert follows the error filter
}

TEST_F(ConsoleWindowTest, ALongRowKeepsItsFirst200CodePoints) {
  std::string message;
  // One code point of three bytes: 250 of them make 750 bytes, so cutting by bytes and cutting by
  // code points give different rows.
  for (int i = 0; i < 250; ++i) message += "\xe4\xb8\xad";
  platform::Console().Log(message);
  Draw();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  const std::string full = RowOf(*Newest(), "ffffffff", message);
  std::string expected;
  int codePoints = 0;
  // Bytes of the form 10xxxxxx continue a code point and are not counted; the 201st starting byte
  // ends the loop before it is added. The limit covers the markup too. With a one-digit frame
  // number the colour tag, time and frame take 35 code points, which leaves 165 for the message.
  for (std::size_t i = 0; i < full.size() && codePoints <= 200; ++i) {
    if ((static_cast<unsigned char>(full[i]) & 0xC0) != 0x80 && ++codePoints > 200) break;
    expected += full[i];
  }
  EXPECT_EQ(rows[0]->text, expected);
  // The row ends inside the message, so the closing colour tag is cut off with the rest.
  EXPECT_TRUE(rows[0]->text.ends_with("\xe4\xb8\xad"));
}

TEST_F(ConsoleWindowTest, TheDetailShowsTheWholeEntryAndItsPressCopiesIt) {
  platform::Console().Write(LogType::Warning, "one\ntwo", "at here");
  Draw();
  // A toggle or press is answered in the following pass, hence the Draw after each.
  gui.Toggle(Rows().at(0)->text);
  Draw();
  ASSERT_EQ(console.SelectedNode(), Newest());
  // Message in bold and colour, an empty line, then the stack text. The recorder finds controls by
  // this exact string.
  const std::string detail = "<color=#ffeb04ff><b>one\ntwo</b></color>\n\nat here";
  const auto* button = gui.First(ControlKind::Button, detail);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->style, platform::imgui::GuiStyle::Label);
  gui.Press(detail);
  Draw();
  // The copy has the same layout without the colour and bold tags.
  EXPECT_EQ(platform::imgui::Clipboard::Text(), "one\ntwo\n\nat here");
}

TEST_F(ConsoleWindowTest, HiddenAndEvictedSelectionsClear) {
  platform::Console().LogWarning("warned");
  Draw();
  gui.Toggle(Rows().at(0)->text);
  Draw();
  ASSERT_NE(console.SelectedNode(), nullptr);
  // Set from code rather than by a click; the selection is gone after the next pass because its
  // row is no longer shown.
  console.WarningFilter(false);
  Draw();
  EXPECT_EQ(console.SelectedNode(), nullptr);

  console.WarningFilter(true);
  Draw();
  gui.Toggle(Rows().at(0)->text);
  Draw();
  ASSERT_NE(console.SelectedNode(), nullptr);
  // With a limit of one, the next log evicts the selected warning. No Draw follows, so the
  // selection has to clear without waiting for a pass.
  console.MaxLine(1);
  platform::Console().Log("pushes it out");
  // The evicted entry is back in the pool and about to be reused: the selection must not follow it.
  EXPECT_EQ(console.SelectedNode(), nullptr);
  platform::Console().Log("reuses it");
  EXPECT_EQ(console.SelectedNode(), nullptr);
}

TEST_F(ConsoleWindowTest, AFilterOffStillCountsAndIsStoredAtTheNextUpdate) {
  const std::string key = platform::Application::ProductName() + "_Debugger.Console.WarningFilter";
  platform::Console().LogWarning("w");
  Draw();
  gui.Toggle("Warning (1)");
  Draw();
  EXPECT_FALSE(console.WarningFilter());
  EXPECT_TRUE(Rows().empty());
  // The filter hides rows only; the label still counts the warning.
  EXPECT_NE(gui.First(ControlKind::Toggle, "Warning (1)"), nullptr);
  // Clicking changes the field alone. OnUpdate does the writing, so the key must not exist yet.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(key));
  console.OnUpdate(0, 0);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(platform::PlayerPrefs::GetInt(key, -1), 0);
  EXPECT_FALSE(
      platform::PlayerPrefs::HasKey(platform::Application::ProductName() + "_Debugger.Console.InfoFilter"));
}

TEST_F(ConsoleWindowTest, StoredSettingsAreReadAtInitialiseAndOnlyOneIsTrue) {
  const std::string prefix = platform::Application::ProductName() + "_Debugger.Console.";
  platform::PlayerPrefs::SetInt(prefix + "LockScroll", 1);
  // Only 1 reads as true, so 2 gives false. The warning key is left unset to show that its default
  // is true.
  platform::PlayerPrefs::SetInt(prefix + "InfoFilter", 2);
  platform::PlayerPrefs::SetInt(prefix + "FatalFilter", 0);
  ConsoleWindow fresh;
  fresh.Initialize({});
  EXPECT_TRUE(fresh.LockScroll());
  EXPECT_FALSE(fresh.InfoFilter());
  EXPECT_TRUE(fresh.WarningFilter());
  EXPECT_FALSE(fresh.FatalFilter());
  fresh.OnUpdate(0, 0);
  // Had OnUpdate written the field back, the 2 would have become 0.
  EXPECT_EQ(platform::PlayerPrefs::GetInt(prefix + "InfoFilter"), 2);  // unchanged fields are not written
  fresh.Shutdown();
  // A window that was shut down no longer receives logs and has let go of those it held.
  platform::Console().Log("after shutdown");
  std::vector<std::shared_ptr<LogNode>> nodes;
  fresh.GetRecentLogs(&nodes);
  EXPECT_TRUE(nodes.empty());
}

TEST_F(ConsoleWindowTest, LockScrollSticksToTheNewestRowAndClearAllEmpties) {
  platform::Console().Log("a");
  console.LockScroll(true);
  Draw();
  const auto views = gui.Find(ControlKind::BeginScrollView);
  ASSERT_EQ(views.size(), 2u);
  // The largest float asks for the far end of the list, however tall its content is.
  EXPECT_EQ(views[0]->scroll.y, std::numeric_limits<float>::max());
  EXPECT_EQ(views[0]->options.height, 300.0f);
  EXPECT_EQ(views[1]->options.height, 200.0f);
  gui.Press("Clear All");
  Draw();
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace zt::debuglib
