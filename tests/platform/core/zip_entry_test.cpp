/*
 * Reads entries from zip archives forged in memory, whose headers may lie about sizes or checksum.
 * Each archive is opened with libzip and read under bounds made of the archive's size and a limit
 * on the entry. Honest entries must come back unchanged; the others must raise ZipEntryError with
 * a message that names the mismatch.
 */
#include "platform/core/zip_entry.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/forged_zip.hpp"

namespace zt::platform {
namespace {

using testing::ForgedZip;
using testing::ForgedZipEntry;

using ArchivePtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The 0 passed to libzip means the buffer is neither copied nor freed by it, so `bytes` must
// outlive the returned archive. Failure gives a null pointer.
ArchivePtr OpenInMemory(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  // A successful open takes over the source; after a failed one it still belongs to the caller and
  // has to be freed here.
  if (!archive && source) zip_source_free(source);
  zip_error_fini(&error);
  return ArchivePtr(archive, &zip_discard);
}

constexpr std::uint64_t kLimit = 1 << 20;

TEST(ZipEntry, ReadsHonestEntriesAndRefusesForgedSizesBeforeAllocating) {
  const std::string data(3000, 'x');
  struct Case {
    const char* name;
    ForgedZipEntry entry;
    const char* error;  // none: the data reads back
  };
  // The data is 3000 bytes long. A declared size of kLimit passes the limit check and fails only
  // when the data runs out, while kLimit + 1 is refused for the limit itself.
  const Case cases[] = {
      {"honest", {.name = "a", .data = data}, nullptr},
      {"honest in zip64 form", {.name = "a", .data = data, .zip64 = true}, nullptr},
      {"empty", {.name = "a", .data = ""}, nullptr},
      {"declares 4 GB",
       {.name = "a", .data = data, .declaredSize = 0xFFFFFFFEull},
       "declares 4294967294 bytes, past the limit of 1048576"},
      {"zip64 declares 2^63 bytes",
       {.name = "a", .data = data, .declaredSize = 1ull << 63, .zip64 = true},
       "declares 9223372036854775808 bytes, past the limit"},
      {"declares one byte past the limit",
       {.name = "a", .data = data, .declaredSize = kLimit + 1},
       "past the limit"},
      {"declares more than the data holds",
       {.name = "a", .data = data, .declaredSize = kLimit},
       "shorter than its header says"},
      {"declares less than the data holds",
       {.name = "a", .data = data, .declaredSize = 100},
       "longer than its header says"},
      {"stores more than the archive",
       {.name = "a", .data = data, .declaredStoredSize = 1ull << 40, .zip64 = true},
       "stored bytes in an archive of"},
      {"wrong crc", {.name = "a", .data = data, .wrongCrc = true}, "the entry is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the archive, and so destroyed after it, because the archive reads from this
    // buffer.
    const std::string bytes = ForgedZip(c.entry);
    ArchivePtr archive = OpenInMemory(bytes);
    ASSERT_NE(archive, nullptr);
    const ZipEntryBounds bounds{bytes.size(), kLimit};
    if (!c.error) {
      EXPECT_EQ(ReadWholeZipEntry<std::string>(archive.get(), 0, bounds), c.entry.data);
      continue;
    }
    std::uint64_t taken = 0;
    try {
      ReadZipEntry(archive.get(), 0, bounds,
                   [&](std::span<const std::uint8_t> piece) { taken += piece.size(); });
      ADD_FAILURE() << "read";
    } catch (const ZipEntryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    // Some pieces may be handed over before the error, but never more bytes than the entry really
    // holds, whatever its header declares.
    EXPECT_LE(taken, c.entry.data.size());
  }
}

TEST(ZipEntry, TheLimitIsTheLargestEntryThatReads) {
  const std::string bytes = ForgedZip({.name = "a", .data = "12345"});
  ArchivePtr archive = OpenInMemory(bytes);
  ASSERT_NE(archive, nullptr);
  // The limit is inclusive: five bytes read under a limit of 5 and throw under 4.
  EXPECT_EQ(ReadWholeZipEntry<std::string>(archive.get(), 0, {bytes.size(), 5}), "12345");
  EXPECT_THROW(ReadWholeZipEntry<std::string>(archive.get(), 0, {bytes.size(), 4}), ZipEntryError);
}

}  // namespace
}  // namespace zt::platform
