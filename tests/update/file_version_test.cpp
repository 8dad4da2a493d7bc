/*
 * Checks how a version list becomes FileVersion entries: unpacking the gzip data, splitting lines
 * and judging names and sizes. Lines with the wrong number of fields are logged and skipped,
 * whereas a bad name, a repeated name or a bad size throws VersionListError and rejects the list.
 * Because skipped lines show only in the log, the fixture empties the console before each test.
 */
#include "update/versions/file_version.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "logging/log_testing.hpp"
#include "platform/core/log_console.hpp"
#include "support/engine_fixture.hpp"
#include "util/gzip.hpp"

namespace zt::update {
namespace {

using ::testing::HasSubstr;

// Keeps the order of the log, which the parse test relies on when it matches the first and second
// message to their lines.
std::vector<std::string> ConsoleTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : platform::Console().Entries()) texts.push_back(entry.message);
  return texts;
}

class FileVersionTest : public testing::EngineTest {
 protected:
  FileVersionTest() {
    platform::Console().ClearEntries();
    logging::ResetLogState();
  }
};

TEST_F(FileVersionTest, ParseKeepsLineOrderBuildsUrlsAndSkipsMalformedLines) {
  // A valid line has three fields split by "=". The first also has a space before the size and a
  // CR at its end, which must not spoil the 12; "two=fields" has two fields and the last line
  // four. An empty size field is read as 0.
  const std::string text =
      "Bundles/Android/ui.bundle=ABCDEF0123456789abcdef0123456789= 12\r\n"
      "two=fields\n"
      "\n"
      "a/b.lua=00000000000000000000000000000000=\n"
      "four=a=b=c\n";
  ParsedVersionList list = ParseVersionList("http://h/increment/2.5", text);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].Name, "Bundles/Android/ui.bundle");
  EXPECT_EQ(list.entries[0].Url, "http://h/increment/2.5/Bundles/Android/ui.bundle");
  EXPECT_EQ(list.entries[0].Size, 12);
  EXPECT_EQ(list.entries[0].Priority, 0);
  EXPECT_EQ(list.entries[1].Name, "a/b.lua");
  EXPECT_EQ(list.entries[1].Size, 0);
  ASSERT_NE(list.Find("a/b.lua"), nullptr);
  EXPECT_EQ(list.Find("missing"), nullptr);

  std::vector<std::string> invalid;
  for (const auto& t : ConsoleTexts())
    if (t.find("Invalid file info: ") != std::string::npos) invalid.push_back(t);
  ASSERT_EQ(invalid.size(), 2u) << "the empty line and the final line feed stay silent";
  EXPECT_THAT(invalid[0], HasSubstr("Invalid file info: two"));
  EXPECT_THAT(invalid[1], HasSubstr("Invalid file info: four"));
}

TEST_F(FileVersionTest, UnsafeOrRepeatedNamesRejectTheWholeList) {
  // Completes any name to a valid line, so only the name can be the cause of a refusal.
  const std::string md5 = "=00000000000000000000000000000000=1\n";
  const char* bad[] = {"/etc/passwd", "../up", "a/../../up", "a/./b", "a//b",
                       "a\\b",        "C:/x",  "a/\x01b",    "a/"};
  for (const char* name : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsPlainRelativePath(name));
    // A valid "ok" entry comes first, which shows that one bad name discards the good entries too.
    EXPECT_THROW(ParseVersionList("http://h", std::string("ok") + md5 + name + md5), VersionListError);
  }
  EXPECT_THROW(ParseVersionList("http://h", "same" + md5 + "same" + md5), VersionListError);
  EXPECT_THROW(ParseVersionList("http://h", "bad\xff" + md5), VersionListError);
  // Trailing letters, signs and a number beyond 64 bits are all refused, not cut down to the part
  // that parses.
  for (const char* size : {"12ab", "-1", "-0x1", "99999999999999999999"})
    EXPECT_THROW(ParseVersionList("http://h", std::string("x=00=") + size + "\n"), VersionListError) << size;
  // Dots are refused only as whole segments, so "a..b" and ".hidden" pass, and so do non-ASCII
  // names.
  for (const char* good : {"a", "Bundles/Android/ui.bundle", "lua/中文.lua", "a..b/.hidden"})
    EXPECT_TRUE(IsPlainRelativePath(good)) << good;
}

TEST_F(FileVersionTest, DecompressRefusesNonGzipOversizeAndNonUtf8) {
  const std::string text = "a=00000000000000000000000000000000=1\n";
  util::Bytes gz = util::GzipCompress(util::AsBytes(text));
  EXPECT_EQ(DecompressVersionList(gz, 1024), text);
  EXPECT_THROW(DecompressVersionList(util::AsBytes("plain text"), 1024), VersionListError);
  // The same data passes with a limit of 1024; only the limit of 8, below the length of the text,
  // makes it fail.
  EXPECT_THROW(DecompressVersionList(gz, 8), VersionListError);
  // The gzip data itself is valid, so the refusal must come from the text: byte E9 followed by "="
  // is not UTF-8.
  util::Bytes latin = util::GzipCompress(util::AsBytes("caf\xe9=0=1\n"));
  EXPECT_THROW(DecompressVersionList(latin, 1024), VersionListError);
}

TEST_F(FileVersionTest, Md5TextsCompareIgnoringCase) {
  EXPECT_TRUE(SameMd5("ABCdef", "abcDEF"));
  EXPECT_FALSE(SameMd5("abc", "abd"));
  // A common prefix is not enough; the lengths must match as well.
  EXPECT_FALSE(SameMd5("abc", "abcd"));
}

}  // namespace
}  // namespace zt::update
