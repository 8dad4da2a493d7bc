// The UI toolkit's string table and its current source.
#include "platform/ui/string_table.hpp"

#include <gtest/gtest.h>

#include "platform/ui/strings_source.hpp"

namespace zt::platform {
namespace {

TEST(StringTableTest, ReadsStringElementsByName) {
  const auto table = StringTable::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <string name="ok">OK</string>
  <string name="amp">Tom &amp; Jerry &lt;3 &#x4E2D;</string>
  <string name="cdata"><![CDATA[<b>bold</b>]]></string>
  <string name="multi">line one
line two</string>
  <string name="empty"></string>
  <string>no name, skipped</string>
  <other name="ignored">x</other>
  <string name="ok">OK again</string>
  <string name="nested">a<b>b</b>c</string>
</resources>)");
  // A repeated name keeps its last text, a nested element adds its text in place (a, b, c gives
  // "abc"), and CDATA is taken literally. An empty element still makes an entry, unlike one
  // without a name.
  const std::map<std::string, std::string, std::less<>> expected = {
      {"ok", "OK again"},
      {"amp", "Tom & Jerry <3 中"},
      {"cdata", "<b>bold</b>"},
      {"multi", "line one\nline two"},
      {"empty", ""},
      {"nested", "abc"},
  };
  EXPECT_EQ(table.Texts(), expected);
  EXPECT_EQ(table.Get("ok"), "OK again");
  // An absent name gives no value at all, which keeps it apart from "empty", whose text is "".
  EXPECT_EQ(table.Get("absent"), std::nullopt);
}

TEST(StringTableTest, TextThatIsNotXmlRaisesWithItsLine) {
  // In turn: no document at all, a root never closed, a closing tag that does not match, and text
  // without any element.
  for (const char* xml : {"", "<resources>", "<resources>\n<string name='a'>x</resources>", "plain text"}) {
    SCOPED_TRACE(xml);
    EXPECT_THROW(StringTable::Parse(xml), StringTableError);
  }
  try {
    StringTable::Parse("<resources>\n\n<string name='a'>x</strin>\n</resources>");
    FAIL();
  } catch (const StringTableError& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
  }
}

// String tables come with downloaded content: entity tricks and deep documents stay bounded.
TEST(StringTableTest, HostileDocumentsAreBounded) {
  // Each entity refers ten times to the one before it, so level n stands for 10^n copies while the
  // document itself stays short.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"lol\">";
  for (int i = 1; i <= 12; ++i) {
    const std::string previous = "&l" + std::to_string(i - 1) + ";";
    std::string value;
    for (int k = 0; k < 10; ++k) value += previous;
    laughs += "<!ENTITY l" + std::to_string(i) + " \"" + value + "\">";
  }
  laughs += "]><resources><string name=\"a\">&l12;</string></resources>";
  try {
    StringTable::Parse(laughs);  // 10^12 "lol"s if expanded
    ADD_FAILURE() << "the entities were expanded";
  } catch (const StringTableError& e) {
    // The message is checked too, since a plain syntax error in the built text would raise the
    // same type and prove nothing about expansion.
    EXPECT_NE(std::string(e.what()).find("amplification"), std::string::npos) << e.what();
  }

  // The brackets show that the text around the reference is kept while the entity adds nothing.
  const auto external = StringTable::Parse(
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
      "<resources><string name=\"a\">[&x;]</string></resources>");
  EXPECT_EQ(external.Get("a"), "[]") << "external entities are never read";

  // At this depth, code that calls itself once per level could run out of stack. The lookup also
  // shows that a string is found however deep it lies.
  constexpr int kDepth = 200000;
  std::string deep = "<resources>";
  for (int i = 0; i < kDepth; ++i) deep += "<d>";
  deep += "<string name=\"deep\">x</string>";
  for (int i = 0; i < kDepth; ++i) deep += "</d>";
  deep += "</resources>";
  EXPECT_EQ(StringTable::Parse(deep).Get("deep"), "x");
}

TEST(StringsSourceTest, TranslationsComeFromTheTableSetLast) {
  // The source is static, so the test clears it first and again at the end to leave nothing for
  // others.
  StringsSource::Clear();
  EXPECT_EQ(StringsSource::Translate("hello", "fallback"), "fallback");
  StringsSource::Set(StringTable::Parse("<resources><string name='hello'>Hallo</string></resources>"));
  EXPECT_EQ(StringsSource::Translate("hello", "fallback"), "Hallo");
  StringsSource::Set(StringTable::Parse("<resources><string name='bye'>Tschüss</string></resources>"));
  // Setting a table replaces the former one as a whole; nothing is merged, so "hello" is gone and
  // one entry remains.
  EXPECT_EQ(StringsSource::Translate("hello", "fallback"), "fallback");
  EXPECT_EQ(StringsSource::Current().Size(), 1u);
  StringsSource::Clear();
}

}  // namespace
}  // namespace zt::platform
