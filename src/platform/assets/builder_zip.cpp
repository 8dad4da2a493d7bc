/*
 * Builds zip archives entirely in memory and then hands the finished bytes to a file writer. A
 * package starts as a folder walk that turns files into named entries, which are sorted and passed
 * through the same path as entries supplied directly. libzip writes into a growable buffer source,
 * and that source is read back once the archive has closed. Errors from libzip surface as
 * std::runtime_error, with the archive and source released on the way out.
 */
#include "platform/assets/builder_zip.hpp"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/assets/builder.hpp"

namespace zt::platform {
namespace {

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using SourcePtr = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// Every entry carries the same time (1980-01-01 00:00, the first the format can hold), so the same
// entries always give the same bytes: a package and its update built apart must not differ.
constexpr zip_uint16_t kEntryDosTime = 0;
// The fields are years since 1980 from bit 9, the month from bit 5 and the day below, so this
// gives 0 + 32 + 1 = 33. Month and day count from 1, so a plain zero would not be a valid date.
constexpr zip_uint16_t kEntryDosDate = (0 << 9) | (1 << 5) | 1;

void AddEntries(zip_t* archive, const std::vector<ZipEntry>& entries, bool compress) {
  for (const auto& entry : entries) {
    // libzip reads the buffer when the archive closes; `entries` outlives that.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    // Without the overwrite flag, a name already in the archive makes the add fail, so duplicate
    // entry names end in the exception below.
    const zip_int64_t index =
        source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // libzip takes over the source only when the add succeeds; after a failure it is still ours
      // to free.
      if (source) zip_source_free(source);
      throw std::runtime_error("cannot add zip entry " + entry.name + ": " + zip_strerror(archive));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0 ||
        zip_file_set_dostime(archive, at, kEntryDosTime, kEntryDosDate, 0) != 0)
      throw std::runtime_error("cannot set up zip entry " + entry.name + ": " + zip_strerror(archive));
  }
}

std::string ReadSource(zip_source_t* source) {
  if (zip_source_open(source) != 0) throw std::runtime_error("cannot read the zip just written");
  std::string bytes;
  char buffer[64 * 1024];
  zip_int64_t n = 0;
  // Zero marks the end and a negative count an error; both stop the loop, so the sign is checked
  // after the source is closed.
  while ((n = zip_source_read(source, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(n));
  zip_source_close(source);
  if (n < 0) throw std::runtime_error("cannot read the zip just written");
  return bytes;
}

}  // namespace

std::string ZipBytes(const std::vector<ZipEntry>& entries, bool compress) {
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr source(zip_source_buffer_create(nullptr, 0, 0, &error), &zip_source_free);
  zip_error_fini(&error);
  if (!source) throw std::runtime_error("cannot create a zip in memory");
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(source.get(), ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (!archive) throw std::runtime_error("cannot create a zip in memory");
  // This has to follow a successful open: a failed one takes no reference, and the extra count
  // would then leak the source.
  zip_source_keep(source.get());  // the archive's reference; ours stays for reading back
  try {
    AddEntries(archive, entries, compress);
  } catch (...) {
    // Drops the archive together with its reference to the source, writing nothing.
    zip_discard(archive);
    throw;
  }
  // A successful close frees the archive, so it must not be touched afterwards; a failed one
  // leaves it open, to be discarded here.
  if (zip_close(archive) != 0) {
    // The error text belongs to the archive, so it is copied before the discard.
    const std::string message = std::string("cannot finish the zip: ") + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
  }
  return ReadSource(source.get());
}

void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries, bool compress) {
  // The archive is complete before the writer is called, so a failure while building it leaves an
  // existing file alone.
  WriteFileAtomically(file, ZipBytes(entries, compress));
}

void WritePackageZip(const std::filesystem::path& folder, const std::filesystem::path& file,
                     std::string_view root) {
  std::vector<ZipEntry> entries;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    // The root is glued on as it stands, so it needs its own trailing slash: "assets/" and a/b.bin
    // below the folder give "assets/a/b.bin".
    entries.push_back({std::string(root) + std::filesystem::relative(item.path(), folder).generic_string(),
                       ReadWhole(item.path())});
  }
  // Directory iteration order is unspecified; sorting by name keeps it from changing the bytes.
  std::sort(entries.begin(), entries.end(),
            [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
  WriteZip(file, entries, false);
}

}  // namespace zt::platform
