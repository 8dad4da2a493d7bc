/*
 * Tests Util's gzip packing and unpacking against itself and against the system's gzip tool, in
 * both directions. The parameterized cases run the same texts through both checks, from empty
 * input to a mix of repetitive and hardly compressible data. The remaining tests cover joined
 * members, damaged input and the limit on unpacked size, which is a setting shared by later calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "shell_tools.hpp"
#include "support/temp_dir.hpp"
#include "util/errors.hpp"
#include "util/file_ops.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

using testing::Quoted;
using testing::TempDir;

// Printable but hardly compressible text.
std::string PseudoRandomText(std::size_t size) {
  // Unsigned arithmetic wraps at 2^32, so the sequence is the same in each run. The top byte
  // modulo 94 gives the characters from '!' to '~': the first x is 3554416254, its top byte 211,
  // the remainder 23 and the character '8'.
  std::string out(size, '\0');
  std::uint32_t x = 12345;
  for (auto& c : out) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>('!' + (x >> 24) % 94);
  }
  return out;
}

struct RoundTripCase {
  const char* name;
  std::string text;
  std::optional<std::string> asText = std::nullopt;  // what Unzip reads when the bytes are not UTF-8
};

class GzipRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GzipRoundTrip, UnzipRestoresZip) {
  const std::string& text = GetParam().text;
  Bytes packed = Util::Zip(std::string_view(text));
  // A gzip member has a 10-byte header and an 8-byte trailer, so even empty text packs to 18 bytes
  // or more. The header starts with the two magic bytes and method 8, deflate.
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(packed[0], 0x1F);
  EXPECT_EQ(packed[1], 0x8B);
  EXPECT_EQ(packed[2], 0x08);
  EXPECT_EQ(Util::Unzip(packed), GetParam().asText.value_or(text));
  // UnzipBytes must return the input exactly, also where Unzip puts replacement characters for
  // bytes that are not UTF-8.
  EXPECT_EQ(Util::UnzipBytes(Util::Zip(AsBytes(text))), ToBytes(text));
}

TEST_P(GzipRoundTrip, SystemGzipReadsOursAndWeReadItsOutput) {
  TempDir dir;
  const std::string& text = GetParam().text;
  auto ours = dir / "ours.gz";
  Util::WriteFile(ours.string(), AsBytes(text), /*compress=*/true);
  int code = -1;
  std::string unpacked = testing::RunCaptured("gzip -dc " + Quoted(ours), &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(unpacked, text);

  auto plain = dir.Write("plain.bin", text);
  ASSERT_EQ(std::system(("gzip -6 -k " + Quoted(plain)).c_str()), 0);
  EXPECT_EQ(ToText(Util::UnzipBytes(ReadFileBytes(dir / "plain.bin.gz"))), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GzipRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", ""}, RoundTripCase{"Ascii", "hello, gzip"},
                      RoundTripCase{"BeyondBasicPlane",
                                    "emoji \xF0\x9F\x98\x80 and \xE4\xB8\xAD\xE6\x96\x87"},
                      RoundTripCase{"NotUtf8", std::string("\xFF\x00\xFE\x80", 4),
                                    std::string("\xEF\xBF\xBD\x00\xEF\xBF\xBD\xEF\xBF\xBD", 10)},
                      RoundTripCase{"ManyInputChunks", std::string(5000, 'a') + PseudoRandomText(70000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gzip, ConcatenatedMembersAreJoinedAsGzipDoes) {
  Bytes both = Util::Zip(std::string_view("first;"));
  Bytes second = Util::Zip(std::string_view("second"));
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(Util::Unzip(both), "first;second");
}

TEST(Gzip, BadInputIsAFormatError) {
  Bytes good = Util::Zip(std::string_view("some text that compresses"));
  ASSERT_GT(good.size(), 18u);  // header and trailer at least
  // Cutting 6 bytes leaves 2 of the 8 in the trailer. The corrupted copy keeps its compressed data
  // whole, so only checking the trailer can reject it.
  Bytes truncated(good.begin(), good.end() - 6);
  Bytes corrupted = good;
  corrupted.at(corrupted.size() - 5) ^= 0xFF;  // the length in the trailer
  Bytes trailingGarbage = good;
  // Data after a member is accepted only when it forms another member, as in the test above; a
  // lone x does not.
  trailingGarbage.push_back('x');
  for (const Bytes& bad : {Bytes{}, ToBytes("not gzip at all"), truncated, corrupted, trailingGarbage}) {
    EXPECT_THROW(Util::UnzipBytes(bad), DataFormatError) << ToText(bad);
    EXPECT_THROW(Util::Unzip(bad), DataFormatError);
  }
}

TEST(Gzip, InflatingPastTheLimitFailsClearly) {
  Bytes bomb = Util::Zip(std::string_view(std::string(1 << 20, '\0')));
  EXPECT_LT(bomb.size(), 5000u);
  std::size_t saved = Util::UnzipLimit();
  EXPECT_EQ(saved, 64u * 1024u * 1024u);
  Util::SetUnzipLimit(1 << 20);
  EXPECT_EQ(Util::UnzipBytes(bomb).size(), 1u << 20);  // exactly at the limit is fine
  Util::SetUnzipLimit((1 << 20) - 1);
  try {
    Util::UnzipBytes(bomb);
    ADD_FAILURE() << "no error past the limit";
  } catch (const OutputLimitError& e) {
    EXPECT_NE(std::string(e.what()).find("limit"), std::string::npos);
  }
  // The limit holds for later calls too, so the default of 64 MiB is put back.
  Util::SetUnzipLimit(saved);
}

}  // namespace
}  // namespace zt::util
