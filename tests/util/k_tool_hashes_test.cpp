/*
 * Pins the MD5 helpers to known digests. Texts are hashed as UTF-16 while streams and files are
 * hashed as the bytes they hold, so the same characters give different digests by either route.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/temp_dir.hpp"
#include "util/k_tool.hpp"

namespace zt::util {
namespace {

TEST(KToolHashes, TextsHashTheirUtf16LittleEndianBytesInUpperCase) {
  struct Case {
    std::string text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "CE1473CF80C6B3FDA8E3DFC006ADC315"},
      {"名", "E882A0082BFFF2938388C9AD37F0DC37"},
      {"😀", "713B431F5CAA0D142BEA157989C96852"},  // a surrogate pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KTool::MD5_16bit(c.text), c.digest) << c.text;
    const Bytes digest = KTool::MD5_bytes(c.text);
    ASSERT_EQ(digest.size(), 16u);
    // Ties the byte form to the text form: the leading "CE" of the second case must equal 206.
    EXPECT_EQ(digest[0], std::stoi(std::string(c.digest, 2), nullptr, 16));
  }
}

TEST(KToolHashes, StreamsAndFiles) {
  std::istringstream stream("skip hello\n");
  // Dropping the five characters of "skip " leaves the same bytes as the file below, hence the
  // same digest.
  stream.ignore(5);
  EXPECT_EQ(KTool::MD5_Stream(stream), "B1946AC92492D2347C6235B4D2611184");  // only the rest

  testing::TempDir dir;
  EXPECT_EQ(KTool::MD5_File(dir.Write("a.txt", "hello\n").string()), "B1946AC92492D2347C6235B4D2611184");
  // An unreadable path answers the error's text, which names the path and is no digest.
  for (const auto& path : {(dir / "missing").string(), dir.Path().string()}) {
    // The second path is the directory itself, which exists but cannot be read as a file.
    const std::string answer = KTool::MD5_File(path);
    EXPECT_THAT(answer, ::testing::HasSubstr(path));
    EXPECT_THAT(answer, ::testing::Not(::testing::MatchesRegex("[0-9A-F]{32}")));
  }
}

}  // namespace
}  // namespace zt::util
