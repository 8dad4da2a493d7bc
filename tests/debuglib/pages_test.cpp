// The information, profiler and settings pages: value formats, samples, the pool's groups and the
// stored layout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "debugger_fixture.hpp"
#include "debuglib/fact_page.hpp"
#include "debuglib/profiler_information_window.hpp"
#include "debuglib/quality_information_window.hpp"
#include "debuglib/reference_pool_information_window.hpp"
#include "debuglib/runtime_memory_windows.hpp"
#include "debuglib/sensor_pages.hpp"
#include "debuglib/utility/marshal.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/texture.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/engine_facts.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/engine/time.hpp"
#include "platform/imgui/clipboard.hpp"

namespace zt::debuglib {
namespace {

using platform::EngineFacts;
using platform::imgui::ControlKind;
using ::testing::ElementsAre;

class PagesTest : public DebuggerTest {
 protected:
  // Tests write straight into the shared engine state, so it is put back here or one test's
  // battery or quality level would reach the next.
  ~PagesTest() override { EngineFacts::Reset(); }

  // Picks one table column out of the last pass, in drawing order, by the exact width its labels
  // were given. The column's header has the same width and comes first in the result.
  std::vector<std::string> LabelsWithWidth(float width) const {
    std::vector<std::string> labels;
    for (const auto& control : gui.LastPass())
      if (control.kind == ControlKind::Label && control.options.width == width)
        labels.push_back(control.text);
    return labels;
  }
};

// The unit changes exactly at 1024, so 1023 stays in bytes, and 1536 / 1024 gives 1.50 KB. A
// negative size is printed in bytes. The shifts start from a 64-bit one because 1 << 40 would not
// fit an int.
TEST(ByteLengthTest, EachUnitFromBytesToExabytes) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {1023, "1023 Bytes"},
      {1024, "1.00 KB"},
      {-5, "-5 Bytes"},
      {1048576, "1.00 MB"},
      {1536, "1.50 KB"},
      {std::int64_t{1} << 30, "1.00 GB"},
      {std::int64_t{1} << 40, "1.00 TB"},
      {std::int64_t{1} << 50, "1.00 PB"},
      {std::int64_t{1} << 60, "1.00 EB"},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(ScrollableDebuggerWindowBase::GetByteLengthString(bytes), text);
}

TEST_F(PagesTest, TheTimeScaleNamesItsSpeed) {
  TimeInformationWindow page;
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5 [Slower]"}, {0, "0 [Pause]"}, {1, "1 [Normal]"}, {2, "2 [Faster]"}};
  for (const auto& [scale, text] : cases) {
    platform::Time::SetTimeScale(scale);
    Draw(page);
    EXPECT_EQ(RowValue("Time Scale"), text);
  }
}

TEST_F(PagesTest, UnreportedBatteryAndMissingDpiReadUnavailable) {
  SystemInformationWindow system;
  Draw(system);
  EXPECT_EQ(RowValue("Battery Level"), "Unavailable");
  // The fixture's engine state starts with no battery level reported; the fraction 0.5 is shown as
  // a percentage.
  EngineFacts::State().system.batteryLevel = 0.5f;
  Draw(system);
  EXPECT_EQ(RowValue("Battery Level"), "50 %");

  ScreenInformationWindow screen;
  Draw(screen);  // no DPI given to the converter yet
  EXPECT_EQ(RowValue("Screen Width"), "1080 px / Unavailable / Unavailable");
  Utility::Converter::ScreenDpi(420);
  Draw(screen);
  // 1080 px / 420 DPI = 2.57 in, and 2.57 in * 2.54 = 6.53 cm.
  EXPECT_EQ(RowValue("Screen Width"), "1080 px / 2.57 in / 6.53 cm");
  EXPECT_EQ(RowValue("Screen DPI"), "420.00");
  EXPECT_EQ(RowValue("Sleep Timeout"), "System Setting");
}

TEST_F(PagesTest, PressingAValueCopiesIt) {
  EnvironmentInformationWindow page;
  Draw(page);
  EXPECT_EQ(RowValue("Debugger Version"), "0.1");
  EXPECT_EQ(RowValue("Engine Version"), EngineFacts::State().environment.engineVersion);
  // A press is queued under the button's text and takes effect in the next Draw, so the clipboard
  // is checked after that.
  gui.Press("0.1");
  Draw(page);
  EXPECT_EQ(platform::imgui::Clipboard::Text(), "0.1");
}

TEST_F(PagesTest, EqualTexturesAreFlaggedAsDuplicates) {
  RuntimeMemoryInformationWindow page("Texture", platform::LiveKind::Texture);
  RuntimeMemorySummaryWindow summary;
  Draw(page);
  EXPECT_TRUE(gui.Drew("<b>Please take sample for Texture first.</b>"));
  Draw(summary);
  EXPECT_TRUE(gui.Drew("<b>Please take sample first.</b>"));

  // The two icons agree in name and size, which makes the second a suspected duplicate. At 4 bytes
  // a pixel they take 4 * 4 * 4 = 64 bytes each and the map 8 * 8 * 4 = 256. The text asset must
  // stay out of the texture count. The pointers keep the objects alive through both samples.
  auto first = std::make_shared<platform::Texture2D>("icon", 4, 4);
  auto second = std::make_shared<platform::Texture2D>("icon", 4, 4);
  auto other = std::make_shared<platform::Texture2D>("map", 8, 8);
  auto text = std::make_shared<platform::TextAsset>("notes", "abc");
  gui.Press("Take Sample for Texture");
  // The first draw handles the press and takes the sample; the second gives a last pass that shows
  // the sampled rows throughout.
  Draw(page);
  Draw(page);
  // Rows run from the largest to the smallest, so the map leads, and just the later one of the
  // equal pair is marked yellow.
  EXPECT_THAT(LabelsWithWidth(240),
              ElementsAre("<b>Type</b>", "Texture2D", "Texture2D", "<color=yellow>Texture2D</color>"));
  EXPECT_THAT(LabelsWithWidth(80),
              ElementsAre("<b>Size</b>", "256 Bytes", "64 Bytes", "<color=yellow>64 Bytes</color>"));
  bool duplicated = false;
  // The time of the sample stands in the middle of this line and changes from run to run, so the
  // text before and after it is matched instead. The total is 256 + 64 + 64 = 384 bytes.
  for (const std::string& label : gui.Texts(ControlKind::Label))
    duplicated = duplicated || (label.find("3 Textures (384 Bytes) obtained at ") != std::string::npos &&
                                label.ends_with(", while 1 Textures (64 Bytes) might be duplicated.</b>"));
  EXPECT_TRUE(duplicated);

  gui.Press("Take Sample");
  Draw(summary);
  Draw(summary);
  // One record per type: its name, then its count and size.
  const auto& pass = gui.LastPass();
  bool texture = false;
  // Looks for three neighbouring controls that form the texture record; stopping at i + 2 keeps
  // the look-ahead inside the pass.
  for (std::size_t i = 0; i + 2 < pass.size(); ++i)
    texture = texture ||
              (pass[i].text == "Texture2D" && pass[i + 1].text == "3" && pass[i + 2].text == "384 Bytes");
  EXPECT_TRUE(texture);
}

TEST_F(PagesTest, AKindPageShowsAtMost300Rows) {
  std::vector<std::shared_ptr<platform::Mesh>> meshes;
  // One mesh more than the page lists, each with a name of its own so that none looks like a
  // duplicate.
  for (int i = 0; i < 301; ++i)
    meshes.push_back(std::make_shared<platform::Mesh>("mesh" + std::to_string(i)));
  RuntimeMemoryInformationWindow page("Mesh", platform::LiveKind::Mesh);
  gui.Press("Take Sample for Mesh");
  Draw(page);
  Draw(page);
  // The header label plus 300 rows; the 301st mesh gets no row.
  EXPECT_EQ(LabelsWithWidth(240).size(), 1u + 300u);
  EXPECT_TRUE(gui.Drew("<b>Mesh Name</b>"));
}

TEST_F(PagesTest, ThePoolPageGroupsTypesByTheirLibrary) {
  ReferencePoolInformationWindow page;
  Draw(page);
  EXPECT_EQ(RowValue("Enable Strict Check"), "False");
  EXPECT_EQ(RowValue("Reference Pool Count"), "0");
  EXPECT_FALSE(gui.Drew("<b>Assembly: debuglib</b>"));

  // Logging one message through a console window makes the pool for its log nodes. The pool
  // outlives the window's shutdown, so the page now has a group to show.
  ConsoleWindow console;
  console.Initialize({});
  platform::Console().Log("pooled");
  console.Shutdown();
  Draw(page);
  EXPECT_TRUE(gui.Drew("<b>Assembly: debuglib</b>"));
  EXPECT_TRUE(gui.Drew("LogNode"));
  gui.Toggle("Show Full Class Name");
  Draw(page);
  EXPECT_TRUE(gui.Drew("<b>Full Class Name</b>"));
  EXPECT_TRUE(gui.Drew("zt::debuglib::LogNode"));
}

TEST_F(PagesTest, TheProfilerShowsTheHeapAndBlockFigures) {
  EngineFacts::State().profiler.processHeapUsedSize = 3 * 1024 * 1024;
  // The request for one byte is rounded up to a 4096-byte block, which the page reports as 4.00
  // KB.
  Utility::Marshal::EnsureCachedHGlobalSize(1);
  ProfilerInformationWindow page;
  Draw(page);
  EXPECT_EQ(RowValue("Process Heap Used Size"), "3.00 MB");
  EXPECT_EQ(RowValue("Marshal Cached HGlobal Size"), "4.00 KB");
  EXPECT_EQ(RowValue("Lua Used Size"), "0 Bytes");
  EXPECT_EQ(RowValue("Enable Binary Log"), "False");
  // The cached block belongs to the whole process and not to the fixture, so the test gives it
  // back itself.
  Utility::Marshal::FreeCachedHGlobal();
}

TEST_F(PagesTest, PickingAQualityLevelSwitchesIt) {
  QualityInformationWindow page;
  Draw(page);
  EXPECT_EQ(RowValue("Current Quality Level"), "Medium");
  EXPECT_EQ(RowValue("Async Upload Time Slice"), "2 ms");
  // Both inputs are queued for the same draw. The toggle has to count before the level is picked,
  // as the trace must show the switch made with the expensive changes.
  gui.Toggle("Apply expensive changes on quality level change.");
  gui.Pick("Ultra");
  Draw(page);
  EXPECT_EQ(EngineFacts::State().quality.level, 5);
  EXPECT_THAT(platform::Trace().Texts("engine"),
              ::testing::Contains("engine:QualitySettings.SetQualityLevel(Ultra, expensive)"));
}

TEST_F(PagesTest, SensorRowsShowOnlyWhileTheSensorIsOn) {
  InputGyroscopeInformationWindow page;
  Draw(page);
  EXPECT_EQ(RowValue("Enabled"), "False");
  EXPECT_FALSE(gui.Drew("Gravity"));
  gui.Press("Enable");
  // The first draw handles the press and turns the sensor on; the second draws the page with its
  // readings.
  Draw(page);
  Draw(page);
  EXPECT_EQ(RowValue("Enabled"), "True");
  EXPECT_EQ(RowValue("Gravity"), "(0.00, 0.00, 0.00)");
}

class SettingsPageTest : public PagesTest {
 protected:
  // Opens a debugger straight on the settings page. The Step after the selection draws the page,
  // so a test can look up its controls at once and queue input for the following Step.
  platform::Handle<DebuggerComponent> OpenSettings() {
    auto debugger = AddDebugger({DebuggerActiveWindowType::AlwaysOpen, true});
    debugger->SelectDebuggerWindow("Other/Settings");
    Step();
    return debugger;
  }
};

TEST_F(SettingsPageTest, TheWidthSliderStopsShortOfTheScreenEdge) {
  auto debugger = OpenSettings();
  const auto sliders = gui.Find(ControlKind::HorizontalSlider);
  ASSERT_EQ(sliders.size(), 3u);
  // The limit lies 20 px below the screen width: 1080 - 20 = 1060.
  EXPECT_EQ(sliders[0]->maxValue, 1060);
  EXPECT_EQ(sliders[1]->maxValue, 1900);
  // The slide to 5000 is cut to the limit, and holding "+" there must not push past it. Holding
  // "-" for one step takes off a single pixel, which shows that the buttons do work at the limit.
  gui.Slide(0, 5000);
  Step();
  EXPECT_EQ(debugger->WindowRect().width, 1060);
  gui.Hold("+");
  Step();
  EXPECT_EQ(debugger->WindowRect().width, 1060);
  gui.Hold("-");
  Step();
  EXPECT_EQ(debugger->WindowRect().width, 1059);
}

TEST_F(SettingsPageTest, APresetScaleIsStoredAtTheNextUpdateAndReadBackAtStart) {
  const std::string key = platform::Application::ProductName() + "_Debugger.Window.Scale";
  auto debugger = OpenSettings();
  gui.Press("2.5x");
  // The press is handled while this step draws, after its update has passed. The scale therefore
  // changes now but reaches the stored preferences in the next step.
  Step();
  EXPECT_EQ(debugger->WindowScale(), 2.5f);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(key));
  Step();
  EXPECT_EQ(platform::PlayerPrefs::GetFloat(key), 2.5f);

  // The first debugger has to be gone before another is added; the new one can know 2.5 from the
  // stored preference alone. ResetLayout then returns to the default scale.
  platform::DestroyImmediate(debugger->Owner());
  auto again = AddDebugger();
  EXPECT_EQ(again->WindowScale(), 2.5f);
  again->ResetLayout();
  EXPECT_FLOAT_EQ(again->WindowScale(), 1.44f);
}

}  // namespace
}  // namespace zt::debuglib
