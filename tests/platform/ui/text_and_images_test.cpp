// Image items of packages, UTF-8 texts, text input editing and rich text's emoji images.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/g_rich_text_field.hpp"
#include "platform/ui/g_text_input.hpp"
#include "platform/ui/ui_errors.hpp"
#include "platform/ui/ui_package.hpp"
#include "platform/ui/ui_testing.hpp"
#include "platform/ui/utf8_text.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

using ::testing::HasSubstr;

// Holds one image and one component, so each kind can be asked for as if it were the other.
constexpr const char* kEmoji = R"(<?xml version="1.0" encoding="utf-8"?>
<package id="em01" name="Emoji">
  <image id="i0" name="1f600" width="32" height="30"/>
  <component id="c0" name="Chat" width="300" height="200">
    <richtext name="line" text="hi"/>
    <input name="entry" text="abc"/>
  </component>
</package>
)";

// The emoji table is shared by the whole process, as the packages are, so both are emptied around
// each test.
class TextAndImagesTest : public testing::EngineTest {
 protected:
  TextAndImagesTest() {
    ResetUiForTests();
    SharedEmojiTable().clear();
    UIPackage::AddPackageFromText(kEmoji, "Emoji");
  }
  ~TextAndImagesTest() override {
    SharedEmojiTable().clear();
    ResetUiForTests();
  }
};

TEST_F(TextAndImagesTest, ImageItemsAreFoundWithTheirSizeButMakeNoComponent) {
  EXPECT_EQ(UIPackage::GetItemURL("Emoji", "1f600"), "ui://em01i0");
  auto image = UIPackage::GetImage("Emoji", "1f600");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->url, "ui://em01i0");
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 30);
  EXPECT_TRUE(UIPackage::GetImageByURL("ui://em01i0"));
  // Looking up an image answers with nothing for a wrong kind or an unknown name, whereas creating
  // an object from an image raises.
  EXPECT_FALSE(UIPackage::GetImage("Emoji", "Chat")) << "a component is no image";
  EXPECT_FALSE(UIPackage::GetImage("Emoji", "263a"));
  EXPECT_FALSE(UIPackage::GetImageByURL("ui://em01c0"));
  try {
    UIPackage::CreateObject("Emoji", "1f600");
    ADD_FAILURE() << "an image became a component";
  } catch (const PackageError& e) {
    EXPECT_THAT(e.what(), HasSubstr("\"1f600\" is an image"));
  }

  auto chat = UIPackage::CreateObject("Emoji", "Chat");
  // Children are numbered in the order the package lists them: the rich text is 0, the input 1.
  EXPECT_EQ(chat->GetChildAt<GRichTextField>(0)->text(), "hi");
  EXPECT_EQ(chat->GetChildAt<GTextInput>(1)->text(), "abc");
}

TEST_F(TextAndImagesTest, ImageItemsHaveNoMembersAndNoInstances) {
  struct Case {
    const char* body;
    const char* error;
  } cases[] = {
      {R"(<image id="i0" name="a"><text name="t"/></image>)", "cannot have members"},
      {R"(<image id="i0" name="a"/><component id="c0" name="C"><instance name="x" src="i0"/></component>)",
       "\"a\" is an image, not a component"},
  };
  // Each body is wrapped in a package element of its own. The message is compared as well as the
  // type, because other mistakes in a description could raise PackageError too.
  for (const auto& c : cases) {
    const std::string text = std::string(R"(<package id="p" name="P">)") + c.body + "</package>";
    try {
      ParsePackageDescription(text, "P");
      ADD_FAILURE() << c.body;
    } catch (const PackageError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.body;
    }
  }
}

TEST(Utf8TextTest, CodePointsRoundTripAndBadBytesAreRefused) {
  // The cases cover sequences of one, three and four bytes, and the last mixes lengths within one
  // text. Each is checked in both directions.
  struct Case {
    std::string text;
    std::vector<std::uint32_t> codes;
  } cases[] = {
      {"", {}},
      {"a", {0x61}},
      {"\xE2\x98\xBA", {0x263A}},
      {"\xF0\x9F\x98\x80x", {0x1F600, 0x78}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.text), c.codes) << c.text;
    EXPECT_EQ(EncodeUtf8(c.codes), c.text);
  }
  // Each text breaks UTF-8 in its own way: a stray continuation byte, an overlong form, an encoded
  // surrogate, a value past U+10FFFF, a sequence cut short, and a byte that never occurs.
  for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x98", "\xFF"})
    EXPECT_THROW(DecodeUtf8(bad), std::invalid_argument) << ::testing::PrintToString(std::string(bad));
  // Both ends of the surrogate range and the first value past the last code point.
  for (std::uint32_t bad : {0xD800u, 0xDFFFu, 0x110000u})
    EXPECT_THROW(EncodeUtf8(bad), std::invalid_argument);
}

TEST(TextInputTest, ReplacingTheSelectionCountsCodePoints) {
  // Four bytes but one code point, so positions counted in bytes would give other carets than
  // those expected below.
  const std::string smile = "\xF0\x9F\x98\x80";
  struct Case {
    int start;
    int length;  // -1: a caret at `start`
    std::string expected;
    int caret;
  } cases[] = {
      {2, -1, "ab" + smile + "cd", 3},
      {1, 2, "a" + smile + "d", 2},
      {0, -1, smile + "abcd", 1},
      {9, -1, "abcd" + smile, 5},  // clamped to the end
  };
  // The caret ends behind the inserted text. With start 1 and length 2, "bc" is replaced by one
  // code point and the caret lands at 2; a start of 9 is cut to 4, the text's length, and ends at
  // 5.
  for (const auto& c : cases) {
    GTextInput input;
    input.SetText("abcd");
    if (c.length < 0)
      input.SetCaretPosition(c.start);
    else
      input.SetSelection(c.start, c.length);
    input.ReplaceSelection(smile);
    EXPECT_EQ(input.text(), c.expected) << c.start;
    EXPECT_EQ(input.caretPosition(), c.caret) << c.start;
    EXPECT_EQ(input.selectionLength(), 0);
  }
  GTextInput emoji;
  emoji.SetText(smile + "b");
  // Position 1 lies behind all four bytes of the emoji; taken as a byte offset it would split the
  // sequence.
  emoji.SetCaretPosition(1);
  emoji.ReplaceSelection("a");
  EXPECT_EQ(emoji.text(), smile + "ab") << "the caret counts the emoji as one";
}

TEST_F(TextAndImagesTest, RichTextSeesTheSharedTableAsItChanges) {
  GRichTextField rich;
  rich.SetText("a\xF0\x9F\x98\x80");
  // The addresses are compared, not the contents: the field refers to the shared table and holds
  // no copy that could go stale.
  EXPECT_EQ(&rich.emojies(), &SharedEmojiTable());
  EXPECT_TRUE(rich.DrawnEmojis().empty());
  // The key is the code point found in the text. The "a" has no entry and so is not listed among
  // the drawn emojis.
  SharedEmojiTable()[0x1F600] = Emoji{"ui://em01i0", 32, 30};
  EXPECT_EQ(rich.DrawnEmojis(),
            (std::vector<GRichTextField::DrawnEmoji>{{0x1F600, Emoji{"ui://em01i0", 32, 30}}}));
  // The text is not set again, so the empty result shows that the table is looked up at each call.
  SharedEmojiTable().clear();
  EXPECT_TRUE(rich.DrawnEmojis().empty());
}

}  // namespace
}  // namespace zt::platform
