// The UI utilities scripts call: replacing a font alias, and the error console that keeps the
// first engine errors for the in-game error view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/ui/builtin_fonts.hpp"
#include "platform/ui/font_manager.hpp"
#include "platform/ui/g_text_field.hpp"
#include "ui/fui_utils.hpp"
#include "ui/ui_testing.hpp"
#include "ui_lua_fixture.hpp"

namespace zt::ui {
namespace {

using platform::Console;
using platform::LogType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class FUIUtilsTest : public UiLuaTest {
 protected:
  // Error lines, system font names and font aliases are global, so they are reset around each test
  // to keep one test's fonts and log out of the next.
  FUIUtilsTest() { ResetUiState(); }
  ~FUIUtilsTest() override {
    ResetUiState();
    platform::SetSystemFontNames({});
    platform::FontManager::Clear();
  }
  static std::vector<std::string> Lines() { return FUIUtils::linkList()->Lines(); }
};

TEST_F(FUIUtilsTest, AReplacedAliasDrawsWithTheFontOfTheNewName) {
  struct Case {
    const char* newname;
    const char* nativePath;  // "" when the platform knows no such font
  };
  // The same call finds a font in three ways: by system name, by the file name of a built-in font,
  // and by that name without its extension, as "Arial" gives "Arial.ttf".
  const Case cases[] = {
      {"Noto", "Noto"},                        // a system font
      {"ARVO-REGULAR", "fonts/ARVO-REGULAR"},  // a built-in font by file name
      {"Arial", "Arial.ttf"},                  // ... without its extension
      {"Nope", ""},
  };
  platform::SetSystemFontNames({"Noto"});
  platform::GTextField text;
  // The field names only the alias, and does so before any font is registered for it; the font is
  // looked up when asked for, so each replacement shows without setting it again.
  text.SetFont("main");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newname);
    // The alias is put back to "Old" for every row, so a replacement that did nothing could not
    // pass on the font of the row before.
    platform::FontManager::RegisterFont(std::make_shared<platform::DynamicFont>("Old", nullptr), "main");
    Console().ClearEntries();
    Run(std::string("Zentharo.FUIUtils.ReplaceFont('main', '") + c.newname + "')");
    auto font = std::dynamic_pointer_cast<platform::DynamicFont>(text.ResolvedFont());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), c.newname);
    const bool known = *c.nativePath != '\0';
    if (known) {
      ASSERT_NE(font->NativeFont(), nullptr);
      EXPECT_EQ(font->NativeFont()->path, c.nativePath);
      EXPECT_THAT(Console().Messages(LogType::Warning), Not(Contains(HasSubstr("ReplaceFont"))));
    } else {
      // An unknown name still replaces the alias, but with a font that has no native font behind
      // it, and the warning names it.
      EXPECT_EQ(font->NativeFont(), nullptr);
      EXPECT_THAT(Console().Messages(LogType::Warning), Contains(HasSubstr(c.newname)));
    }
    // The font is replaced under its old alias; the new name must not appear as an alias of its
    // own.
    EXPECT_EQ(platform::FontManager::Aliases(), std::vector<std::string>{"main"});
  }
}

TEST_F(FUIUtilsTest, TheConsoleKeepsTheFirstFiftyErrorsAndNothingElse) {
  Run("Zentharo.FUIUtils.StartLogConsole()");
  Console().Write(LogType::Warning, "warn");
  Console().Write(LogType::Assert, "assert");
  Console().Write(LogType::Exception, "exception");
  Console().Write(LogType::Log, "plain");
  // Only the Error type is kept: even asserts and exceptions are left out.
  EXPECT_THAT(Lines(), IsEmpty());
  // This writes one more than the limit, e0 to e49 and then e50. The last is dropped, so the list
  // keeps the earliest errors and does not roll over.
  for (int i = 0; i < 51; ++i) Console().LogError("e" + std::to_string(i));
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.front(), "e0");
  EXPECT_EQ(lines.back(), "e49");
  Console().LogError("later");
  EXPECT_EQ(Lines(), lines);
}

TEST_F(FUIUtilsTest, ScriptsReadAndClearTheListTheHandlerFills) {
  EXPECT_EQ(Run<std::string>("return Zentharo.FUIUtils.GetConsoleString()"), "");
  // Starting the console twice subscribes the handler twice, so every error is stored two times
  // from here on.
  Run("Zentharo.FUIUtils.StartLogConsole() Zentharo.FUIUtils.StartLogConsole()");
  Console().LogError("a");
  Console().LogError("b");
  EXPECT_THAT(Lines(), ElementsAre("a", "a", "b", "b"));  // one entry per subscription
  // The entries are joined in order without a separator.
  EXPECT_EQ(Run<std::string>("return Zentharo.FUIUtils.GetConsoleString()"), "aabb");
  // Indices start at 0, unlike Lua's own tables: of "a", "a", "b", "b", index 0 gives "a" and
  // index 3 the last "b".
  EXPECT_EQ(Run<std::string>(R"(
    local list = Zentharo.FUIUtils.linkList
    assert(list == Zentharo.FUIUtils.GetConsole())
    local got = list.Count .. ':' .. list:Get(0) .. list:Get(3)
    list:Clear()
    return got .. ':' .. Zentharo.FUIUtils.GetConsole().Count)"),
            "4:ab:0");
  EXPECT_THAT(Lines(), IsEmpty());
  // Clearing empties the list but leaves both subscriptions in place, so a new error is again
  // stored twice.
  Console().LogError("c");
  EXPECT_EQ(Run<std::string>("return Zentharo.FUIUtils.GetConsoleString()"), "cc");
  // Two entries are left, so index 2 is the first one past the end.
  EXPECT_THAT(ErrorOf([&] { Run("Zentharo.FUIUtils.linkList:Get(2)"); }), HasSubstr("index 2"));
}

}  // namespace
}  // namespace zt::ui
