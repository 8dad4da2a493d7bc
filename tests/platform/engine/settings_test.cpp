// Player settings persistence, and the application and screen facts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {
namespace {

using platform::Application;
using platform::PlayerPrefs;
using platform::RuntimePlatform;
using platform::Screen;
namespace fs = std::filesystem;

// The two paths let a test write, read or remove the stored file behind the engine's back. Folder
// is the same path that Application::PersistentDataPath reports.
class PlayerPrefsTest : public EngineTest {
 protected:
  fs::path Folder() const { return temp().Path() / "persistent"; }
  fs::path File() const { return Folder() / "playerprefs.json"; }
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypes) {
  PlayerPrefs::SetInt("level", -7);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("__my_country", "VN");
  EXPECT_EQ(PlayerPrefs::GetInt("level"), -7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("__my_country"), "VN");
  // Missing keys and keys of another type give the default.
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
  // The stored type decides, with no conversion: "volume" holds the float 0.25, so an int read
  // gives the default 9 and not a rounded 0.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
  // Setting a key again replaces its type along with its value, so the int read below gives the
  // default 1 instead of the earlier -7.
  PlayerPrefs::SetString("level", "text now");
  EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("level"));
  PlayerPrefs::DeleteKey("level");
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, SurviveAnEngineRestart) {
  PlayerPrefs::SetInt("int", 2147483647);
  // One third has no exact decimal form, and it is compared exactly after the restart, so the file
  // must hold enough digits to give back the same float.
  PlayerPrefs::SetFloat("float", 1.0f / 3.0f);
  PlayerPrefs::SetFloat("whole", 2.0f);
  PlayerPrefs::SetString("text", "héllo \"quoted\"\n中文");
  PlayerPrefs::SetString("empty", "");
  // JSON has no number literal for NaN or infinity, so these two values need a form of their own
  // in the file.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("-inf", -std::numeric_limits<float>::infinity());
  RestartEngine();  // shutting down saves
  EXPECT_EQ(PlayerPrefs::GetInt("int"), 2147483647);
  EXPECT_EQ(PlayerPrefs::GetFloat("float"), 1.0f / 3.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
  // A whole float must still be a float after loading. If 2.0 came back as the integer 2, this
  // read would give 2 instead of the default -1.
  EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("text"), "héllo \"quoted\"\n中文");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // NaN compares unequal to itself, so EXPECT_EQ could not confirm it.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
}

TEST_F(PlayerPrefsTest, SaveWritesAtomicallyAndLeavesNoTemporaryFile) {
  PlayerPrefs::SetString("a", "1");
  PlayerPrefs::Save();
  ASSERT_TRUE(fs::exists(File()));
  // The second save has to replace an existing file, which is a different case from creating the
  // first one.
  PlayerPrefs::SetString("a", "2");
  PlayerPrefs::Save();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Folder()))
    names.push_back(entry.path().filename().string());
  // ElementsAre needs the exact list, so a temporary file left beside the real one fails here.
  EXPECT_THAT(names, ::testing::ElementsAre("playerprefs.json"));
  // A separate store loads the folder from disk, so the "2" cannot come from the values the
  // running engine holds in memory.
  platform::PlayerPrefsStore reread(Folder());
  EXPECT_EQ(reread.GetString("a"), "2");
}

TEST_F(PlayerPrefsTest, LeftoverTemporaryFileFromACrashIsIgnored) {
  PlayerPrefs::SetString("kept", "yes");
  PlayerPrefs::Save();
  // The text breaks off inside the type name, like a write that was cut short. The complete file
  // next to it must stay the one that counts.
  temp().Write("persistent/playerprefs.json.tmp", "{\"values\": {\"kept\": {\"type\":\"str");
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetString("kept"), "yes");
  EXPECT_FALSE(fs::exists(Folder() / "playerprefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, BrokenFileIsLoggedKeptAsideAndStartsEmpty) {
  // Four ways to be unusable: no JSON at all, a value that does not fit its type, an unknown type
  // name, and a root that is not an object.
  for (const char* broken : {"not json at all", R"({"values": {"k": {"type": "int", "value": "x"}}})",
                             R"({"values": {"k": {"type": "colour", "value": 1}}})", R"([1, 2])"}) {
    // Nothing is set between this write and the restart. If shutting down wrote the file anyway,
    // the broken text would be lost before the new engine could read it.
    temp().Write("persistent/playerprefs.json", broken);
    // Cleared before the restart so that the count of exactly one error belongs to this round
    // alone.
    platform::Console().ClearEntries();
    RestartEngine();
    EXPECT_FALSE(PlayerPrefs::HasKey("k")) << broken;
    EXPECT_EQ(platform::Console().Messages(platform::LogType::Error).size(), 1u) << broken;
    // Compared with the current text, so each round must also replace the copy kept by the round
    // before.
    EXPECT_EQ(temp().Read("persistent/playerprefs.json.broken"), broken);
    // The store works on.
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(platform::PlayerPrefsStore(Folder()).GetInt("k"), 1);
    fs::remove(File());
  }
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsTheValues) {
  PlayerPrefs::SetInt("k", 1);
  fs::remove_all(Folder());
  // A plain file now has the folder's name, so nothing can be created below that path and the save
  // must fail.
  temp().Write("persistent", "a file where the folder should be");
  EXPECT_THROW(PlayerPrefs::Save(), std::runtime_error);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
  // Takes the blocking file away again, because shutting down the engine saves too and needs to be
  // able to create the folder.
  fs::remove(Folder());
}

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, FactsComeFromTheOptionsAndAreSettable) {
  EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
  EXPECT_FALSE(Application::IsEditor());
  EXPECT_EQ(Application::PersistentDataPath(), (temp().Path() / "persistent").string());
  EXPECT_EQ(Application::StreamingAssetsPath(), (temp().Path() / "package").string());
  // IsEditor follows the current platform, so changing the platform is enough to flip it.
  Application::SetPlatform(RuntimePlatform::WindowsEditor);
  EXPECT_TRUE(Application::IsEditor());
  Application::State().identifier = "com.example.global";
  EXPECT_EQ(Application::Identifier(), "com.example.global");

  Application::SetTargetFrameRate(35);
  Screen::SetSleepTimeout(platform::kSleepNever);
  EXPECT_EQ(Application::TargetFrameRate(), 35);
  EXPECT_EQ(Screen::SleepTimeout(), -1);
  // The comparison is exact: the frame rate and sleep settings each leave an entry, while the
  // platform and identifier changes above leave none.
  EXPECT_EQ(
      platform::Trace().Texts("engine"),
      (std::vector<std::string>{"engine:Application.targetFrameRate(35)", "engine:Screen.sleepTimeout(-1)"}));
}

TEST_F(ApplicationTest, ScreenFactsValidate) {
  Screen::SetResolution(750, 1334);
  EXPECT_EQ(Screen::Width(), 750);
  // Until a safe area is set, it is the full screen at the current resolution.
  EXPECT_EQ(Screen::SafeArea(), (platform::Rect{0, 0, 750, 1334}));
  // 44 rows are kept free at the top, and 44 + 1290 = 1334 still reaches the full height.
  Screen::SetSafeArea({0, 44, 750, 1290});
  EXPECT_EQ(Screen::SafeArea().y, 44);
  EXPECT_GT(Screen::Dpi(), 0);
  EXPECT_THROW(Screen::SetDpi(0), std::invalid_argument);
  EXPECT_THROW(Screen::SetResolution(0, 10), std::invalid_argument);
}

// The first Quit fixes code 0 and the later 3 is ignored. Fail is stronger: it replaces the
// request with code 1 and its own reason, so an error cannot hide behind an earlier normal quit.
TEST_F(ApplicationTest, QuitKeepsTheFirstRequestButAFailureWins) {
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit(0);
  Application::Quit(3);
  EXPECT_EQ(Application::State().quit->code, 0);
  Application::Fail("gate unreachable");
  EXPECT_EQ(Application::State().quit->code, 1);
  EXPECT_EQ(Application::State().quit->reason, "gate unreachable");
}

// Both the short option spelling and the enumerator's own name are accepted. Unknown or empty text
// gives no value rather than a default platform, so the caller can report it.
TEST_F(ApplicationTest, PlatformNamesParse) {
  struct Case {
    const char* text;
    std::optional<RuntimePlatform> expected;
  };
  for (const auto& c : std::vector<Case>{{"android", RuntimePlatform::Android},
                                         {"Android", RuntimePlatform::Android},
                                         {"ios", RuntimePlatform::IPhonePlayer},
                                         {"windows-editor", RuntimePlatform::WindowsEditor},
                                         {"OSXPlayer", RuntimePlatform::OSXPlayer},
                                         {"symbian", std::nullopt},
                                         {"", std::nullopt}}) {
    EXPECT_EQ(platform::ParsePlatform(c.text), c.expected) << c.text;
  }
}

TEST_F(ApplicationTest, EngineRunsInTheInvariantCulture) {
  // A null locale argument only queries the current setting. Under a locale with a decimal comma,
  // C formatting would write 0.25 as "0,25".
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  EXPECT_EQ(std::locale().name(), "C");
}

}  // namespace
}  // namespace zt::testing
