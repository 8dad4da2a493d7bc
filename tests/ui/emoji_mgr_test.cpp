// The emoji registry: registration from package images, the conversions between resource names,
// texts and code points, and emoji put into text inputs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/g_rich_text_field.hpp"
#include "platform/ui/ui_package.hpp"
#include "ui/emoji_registry.hpp"
#include "ui_lua_fixture.hpp"

namespace zt::ui {
namespace {

constexpr const char* kEmoji = R"(<?xml version="1.0" encoding="utf-8"?>
<package id="em01" name="Emoji">
  <image id="i0" name="1f600" width="32" height="30"/>
</package>
)";

// The UTF-8 form of U+1F600: four bytes, but one code point.
const std::string kSmile = "\xF0\x9F\x98\x80";

// The registry is a singleton shared by all tests in the process, so it is emptied before and
// after each one; an emoji left behind would make the next registration a duplicate.
class EmojiMgrTest : public UiLuaTest {
 protected:
  EmojiMgrTest() {
    platform::UIPackage::AddPackageFromText(kEmoji, "Emoji");
    mgr.ClearAll();
  }
  ~EmojiMgrTest() override { mgr.ClearAll(); }

  EmojiMgr& mgr = EmojiMgr::getInstance();
};

TEST_F(EmojiMgrTest, RegistersPackageImagesOnceAndRichTextSeesThem) {
  platform::GRichTextField rich;
  rich.SetText("a" + kSmile);
  // The code point is turned into the image name to look up: 128512 is 0x1F600, so the image
  // "1f600" is found and its size is taken from the package.
  mgr.AddEmoji(128512, "Emoji", "x");
  EXPECT_EQ(mgr.GetEmoji().at(0x1F600), (platform::Emoji{"ui://em01i0", 32, 30}));
  EXPECT_EQ(rich.DrawnEmojis().size(), 1u) << "made before the registration, it sees it";

  mgr.AddEmoji(0x263A, "Emoji", "x");  // no such image: nothing, no error
  mgr.AddEmoji(0x1F600, "Nope", "x");  // no such package
  EXPECT_EQ(mgr.GetEmoji().size(), 1u);
  // Registering a code point twice raises even with the same package, and the entry already
  // present is left alone.
  EXPECT_THROW(mgr.AddEmoji(128512, "Emoji", "y"), std::invalid_argument);
  EXPECT_EQ(mgr.GetEmoji().at(0x1F600).url, "ui://em01i0") << "the first stays";

  mgr.ClearAll();
  // The addresses are compared because rich texts refer to the table itself. Clearing has to empty
  // it in place; a new table would leave them with the old one.
  EXPECT_EQ(&rich.emojies(), &mgr.GetEmoji()) << "the same table, now empty";
  EXPECT_TRUE(rich.DrawnEmojis().empty());
}

TEST_F(EmojiMgrTest, ScriptsReachTheSharedTableItselfFromTheRegistryAndRichText) {
  auto rich = std::make_shared<platform::GRichTextField>();
  rich->SetText("\xE2\x98\xBA");
  // The rich text gets a separate table first, so the later assignment from Lua has a visible
  // effect and does not merely confirm the default.
  platform::EmojiTable other;
  rich->SetEmojies(other);
  lua::ClassBinder<void>(L(), "Test", "Held").Static("rich", [rich] { return rich; });
  mgr.AddEmoji(128512, "Emoji", "x");
  Run("t = Msg.EmojiMgr.getInstance():GetEmoji()");
  EXPECT_EQ(Run<std::string>("local e = t[0x1F600] return e.url .. ' ' .. e.width .. 'x' .. e.height"),
            "ui://em01i0 32.0x30.0");
  // The sum checks keys and length at once: the single key 128512 plus a length of 1.
  EXPECT_EQ(Run<int>("local n = 0 for code in pairs(t) do n = n + code end return n + #t"), 128512 + 1);

  Run("Test.Held.rich().emojies = t");
  EXPECT_EQ(&rich->emojies(), &mgr.GetEmoji()) << "the registry's table, not a copy";
  // The text holds U+263A, which the package has no image for, so anything drawn below can come
  // only from this entry.
  Run("t[0x263A] = {url = 'ui://em01i0', width = 16, height = 16}");
  EXPECT_EQ(rich->DrawnEmojis(),
            (std::vector<platform::GRichTextField::DrawnEmoji>{{0x263A, {"ui://em01i0", 16, 16}}}))
      << "a script's entry reaches the rich text";

  // The rows cover a field of the wrong type, a missing field, a value that is no table, a key
  // that is no number, and two tables that are not emoji tables, one of them a bound map of
  // another type.
  struct Bad {
    const char* code;
    const char* error;
  } bad[] = {
      {"t[0x263A] = {url = 3, width = 1, height = 1}", "url"},
      {"t[0x263A] = {url = 'u', width = 1}", "height"},
      {"t[0x263A] = 'ui://x'", "Emoji"},
      {"t['a'] = {url = 'u', width = 1, height = 1}", "bad key"},
      {"Test.Held.rich().emojies = {}", "emoji table expected"},
      {"Test.Held.rich().emojies = Zentharo.CustomGLoader.cached", "emoji table expected"},
  };
  for (const auto& c : bad)
    EXPECT_THAT(ErrorOf([&] { Run(c.code); }), ::testing::HasSubstr(c.error)) << c.code;
  // The width 16 is from the script's earlier write; the refused rows used the same key and must
  // not have changed it in part.
  EXPECT_EQ(mgr.GetEmoji().at(0x263A).width, 16) << "a refused write changes nothing";
  EXPECT_EQ(&rich->emojies(), &mgr.GetEmoji());

  // The script's variable t was taken before the clearing and is still the rich text's table, so
  // no reference goes stale.
  mgr.ClearAll();
  EXPECT_TRUE(Run<bool>("return #t == 0 and t[0x1F600] == nil and Test.Held.rich().emojies == t"))
      << "after the clearing scripts hold the same table, now empty";
  Run("t[0x1F600] = {url = 'ui://em01i0', width = 32, height = 30} t[0x1F600] = nil");
  EXPECT_TRUE(mgr.GetEmoji().empty());
}

// Names are plain hex in either case. Refused are the surrogate d800, 110000 as one past the last
// code point 10FFFF, a sign, a 0x prefix, and nine digits even though their value would be a valid
// 41.
TEST_F(EmojiMgrTest, ResourceNamesTextsAndCodePointsConvert) {
  struct Case {
    const char* resName;
    std::string text;  // "" for an error
  } cases[] = {
      {"263a", "\xE2\x98\xBA"},
      {"1f600", kSmile},
      {"1F600", kSmile},
      {"41", "A"},
      {"xyz", ""},
      {"", ""},
      {"d800", ""},
      {"110000", ""},
      {"-41", ""},
      {"0x41", ""},
      {"000000041", ""},
  };
  for (const auto& c : cases) {
    if (c.text.empty()) {
      EXPECT_THROW(EmojiMgr::GetEmojiByResName(c.resName), std::invalid_argument) << c.resName;
    } else {
      EXPECT_EQ(EmojiMgr::GetEmojiByResName(c.resName), c.text) << c.resName;
    }
  }
  // Only the first code point is converted and the rest of the text is ignored; the result is
  // lower-case hex, like the package's image names.
  EXPECT_EQ(EmojiMgr::EmojiTo16String(kSmile + "abc"), "1f600") << "the whole code point";
  EXPECT_EQ(EmojiMgr::EmojiTo16String("\xE2\x98\xBA"), "263a");
  // The bad inputs are an empty text, a sequence cut after two of its four bytes, and a text
  // starting with a continuation byte.
  for (const char* bad : {"", "\xF0\x9F", "\x80x"})
    EXPECT_THROW(EmojiMgr::EmojiTo16String(bad), std::invalid_argument)
        << ::testing::PrintToString(std::string(bad));
}

TEST_F(EmojiMgrTest, ScriptsPutEmojiIntoTextInputs) {
  auto input = std::make_shared<platform::GTextInput>();
  input->SetText("abcd");
  input->SetCaretPosition(2);
  lua::ClassBinder<void>(L(), "Test", "Held").Static("input", [input] { return input; });
  Run("Msg.EmojiMgr.getInstance():TextInputAddEmoji(Test.Held.input(), '1f600')");
  // The emoji goes in at the caret, between b and c, and the caret moves from 2 to 3: positions
  // count code points, not the four bytes added.
  EXPECT_EQ(input->text(), "ab" + kSmile + "cd");
  EXPECT_EQ(input->caretPosition(), 3);
  // With the first character selected, an insertion that began before the name was checked would
  // already have removed it.
  input->SetSelection(0, 1);
  EXPECT_THROW(Run("Msg.EmojiMgr.getInstance():TextInputAddEmoji(Test.Held.input(), 'd800')"), lua::LuaError);
  EXPECT_EQ(input->text(), "ab" + kSmile + "cd") << "a bad name changes nothing";
  // An upper-case name comes back in lower case, so the round trip normalises the spelling.
  EXPECT_EQ(Run<std::string>("return Msg.EmojiMgr.getInstance():EmojiTo16String(Msg.EmojiMgr.getInstance():"
                             "GetEmojiByResName('263A'))"),
            "263a");
}

}  // namespace
}  // namespace zt::ui
