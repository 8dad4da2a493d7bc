/*
 * Checks what the bundle and zip builders produce, mostly by reading their output back. ReadZip
 * opens an archive with libzip for names, contents and compression, while EntryTimes parses the
 * raw bytes with Le to reach the timestamps in both kinds of header. Further tests cover the input
 * that BundleWriter refuses, the bytes placed before a bundle, and the splitting of jar paths.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "bundle_test_support.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/builder_zip.hpp"
#include "platform/assets/bundle_source.hpp"
#include "platform/native/transforms.hpp"

namespace zt::platform::testing {
namespace {

// Both maps have the entry names as keys; in the second, true means the entry is held
// uncompressed.
struct ZipContent {
  std::map<std::string, std::string> files;
  std::map<std::string, bool> stored;
};

ZipContent ReadZip(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It is not copied either, so bytes must stay alive
  // until the archive is closed, which happens before this function returns.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (!archive) {
    // An opened archive owns its source and frees it on close; only after a failed open does the
    // source still belong to this function.
    if (source) zip_source_free(source);
    throw std::runtime_error("not a zip");
  }
  ZipContent content;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    std::string data(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    // The buffer already has the entry's size, and an empty entry has nothing to read.
    if (stat.size > 0) zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    content.files[stat.name] = data;
    content.stored[stat.name] = stat.comp_method == ZIP_CM_STORE;
  }
  zip_close(archive);
  return content;
}

// Reads a little-endian number of up to 4 bytes, starting from the highest one. The bytes 50 4b 01
// 02 give 0x02014b50. Reading past the end throws, so a truncated zip fails the test instead of
// running off the string.
std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
  if (at + static_cast<std::size_t>(width) > bytes.size()) throw std::runtime_error("zip cut short");
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The DOS time and date of every entry, from the central directory and from the entry's own header.
std::vector<std::pair<std::uint32_t, std::uint32_t>> EntryTimes(const std::string& zip) {
  // Searched from the back because this record closes the archive, after the entries and the
  // directory.
  const std::size_t end = zip.rfind(std::string("PK\5\6", 4));
  if (end == std::string::npos) throw std::runtime_error("no end of central directory");
  std::vector<std::pair<std::uint32_t, std::uint32_t>> times;
  // The end record holds the directory's start at offset 16 and the number of entries at offset
  // 10.
  std::size_t at = Le(zip, end + 16, 4);
  for (std::uint32_t n = Le(zip, end + 10, 2); n > 0; --n) {
    if (Le(zip, at, 4) != 0x02014b50) throw std::runtime_error("bad central directory entry");
    // Two pairs are added per entry, the directory's first and then the local header's, where the
    // same fields sit two bytes earlier.
    times.emplace_back(Le(zip, at + 12, 2), Le(zip, at + 14, 2));
    const std::size_t local = Le(zip, at + 42, 4);
    if (Le(zip, local, 4) != 0x04034b50) throw std::runtime_error("bad local header");
    times.emplace_back(Le(zip, local + 10, 2), Le(zip, local + 12, 2));
    // A directory entry has 46 fixed bytes, then name, extra field and comment, whose lengths are
    // added. With the 19-byte name gen/net/protocol.pb and nothing else, the next entry is 65
    // bytes on.
    at += 46 + Le(zip, at + 28, 2) + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);
  }
  return times;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BundleBuilder, PackageZipHoldsEveryFileStoredUnderAssets) {
  zt::testing::TempDir dir;
  dir.Write("pkg/version.txt", "1.2.3");
  dir.Write("pkg/Bundles/Android/ui/main_ab", "bundle");
  dir.Write("pkg/Lua/lua.zip", std::string(1000, 'z'));
  // An empty folder must leave no entry; the exact comparison of the map below would show one.
  std::filesystem::create_directories(dir / "pkg/empty");
  WritePackageZip(dir / "pkg", dir / "base.apk");
  const ZipContent zip = ReadZip(ReadFile(dir / "base.apk"));
  EXPECT_EQ(zip.files, (std::map<std::string, std::string>{{"assets/Bundles/Android/ui/main_ab", "bundle"},
                                                           {"assets/Lua/lua.zip", std::string(1000, 'z')},
                                                           {"assets/version.txt", "1.2.3"}}));
  for (const auto& [name, stored] : zip.stored) EXPECT_TRUE(stored) << name;
  EXPECT_FALSE(std::filesystem::exists(dir / "base.apk.tmp"));
}

TEST(BundleBuilder, ScriptArchiveRoundTripsThroughStrip) {
  // One name uses backslashes, which must come back unchanged and not turned into slashes.
  const std::string zip = ZipBytes({{"gen/net/protocol.pb", "pb"}, {"gen\\win\\style.lua", "x = 1"}}, true);
  const std::string stored = StoreArchive(zip);
  EXPECT_THROW(ReadZip(stored), std::runtime_error) << "the stored form is not a zip as it is";
  const ZipContent back = ReadZip(RecoverArchive(stored));
  EXPECT_EQ(back.files.at("gen/net/protocol.pb"), "pb");
  EXPECT_EQ(back.files.at("gen\\win\\style.lua"), "x = 1");
  EXPECT_FALSE(back.stored.at("gen/net/protocol.pb"));
}

TEST(BundleBuilder, ZipBytesDependOnTheEntriesAloneNotOnTheClock) {
  const std::vector<ZipEntry> entries = {{"gen/net/protocol.pb", "pb"}, {"a.lua", std::string(5000, 'a')}};
  for (bool compress : {false, true}) {
    const std::string zip = ZipBytes(entries, compress);
    EXPECT_EQ(ZipBytes(entries, compress), zip) << compress;
    const auto times = EntryTimes(zip);
    // Each entry has two headers, so two entries give four pairs. The expected date 0x21 is 33:
    // month 1 shifted left by 5 bits plus day 1, with the year counted from 1980 as 0.
    ASSERT_EQ(times.size(), 2 * entries.size());
    // 1980-01-01 00:00 in DOS form, whenever the zip is made.
    for (const auto& [time, date] : times) EXPECT_EQ(std::make_pair(time, date), std::make_pair(0u, 0x21u));
  }
}

TEST(BundleBuilder, RefusesWhatCannotBeStored) {
  BundleWriter writer("w_1");
  // The clash is on path without regard to case together with type: a second text at ui/bg.PNG is
  // refused, but a material at the same path is accepted.
  writer.Add("Ui/Bg.png", TextAsset("bg", "x"));
  EXPECT_THROW(writer.Add("ui/bg.PNG", TextAsset("bg", "y")), std::invalid_argument) << "same path and type";
  EXPECT_NO_THROW(writer.Add("ui/bg.png", Material("bg", {})));
  EXPECT_THROW(writer.Add("", TextAsset("e", "")), std::invalid_argument);
  TextAsset gone("gone", "x");
  gone.Destroy();
  EXPECT_THROW(writer.Add("gone.txt", gone), std::invalid_argument);
  EXPECT_THROW(writer.Add("s.png", Sprite(nullptr, SpriteFrame{"s", {}})), std::invalid_argument);
}

TEST(BundleBuilder, PrefixIsWrittenAsGivenAndFillerDependsOnTheSeed) {
  zt::testing::TempDir dir;
  EXPECT_EQ(PrefixBytes(0), "");
  EXPECT_EQ(PrefixBytes(6, 1), PrefixBytes(6, 1));
  EXPECT_NE(PrefixBytes(6, 1), PrefixBytes(6, 2));
  BundleWriter writer("p_1");
  // Neither deep nor folder exists yet, so Write has to create them.
  writer.Write(dir / "deep/folder/p_1", "xyz");
  const std::string file = ReadFile(dir / "deep/folder/p_1");
  // Three prefix bytes, then the four letters with which the bundle itself begins.
  EXPECT_EQ(file.substr(0, 7), "xyzZTAB");
  EXPECT_EQ(file, writer.Bytes("xyz"));
}

TEST(BundleSource, JarPathsSplitIntoArchiveAndEntry) {
  struct Case {
    std::string path;
    std::optional<JarPath> expected;
  } cases[] = {
      {"jar:file:///data/app/base.apk!/assets/Bundles/Android/ui/main_ab",
       JarPath{"/data/app/base.apk", "assets/Bundles/Android/ui/main_ab"}},
      {"jar:file:///a!b.apk!/assets/x", JarPath{"/a!b.apk", "assets/x"}},
      {"/data/app/base.apk", std::nullopt},
      {"jar:/data/app/base.apk!/assets/x", std::nullopt},
      {"jar:file:///data/app/base.apk", std::nullopt},
      {"jar:file:///data/app/base.apk!/", std::nullopt},
      {"jar:file://!/assets/x", std::nullopt},
  };
  // The name a!b.apk shows that a lone exclamation mark does not split the path; it takes one
  // followed by a slash. The rejected rows lack the jar prefix, the file part, the separator, the
  // entry or the archive.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto parsed = ParseJarPath(c.path);
    // Must stop on a mismatch, because the block below reads the expected value whenever parsing
    // succeeded.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->archive, c.expected->archive);
      EXPECT_EQ(parsed->entry, c.expected->entry);
    }
  }
}

}  // namespace
}  // namespace zt::platform::testing
