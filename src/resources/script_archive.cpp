/*
 * Opens a zip held in memory with libzip and reads every entry to its end, so one pass both checks
 * the archive and picks out a single entry. The archive handle reads straight from the caller's
 * bytes, which must therefore stay alive and unchanged until the pass ends. Failures found here
 * are thrown as ResourceError with the prefix "doPreloadLua: ", and the handle types close the
 * archive on every way out.
 */
#include "resources/script_archive.hpp"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "platform/core/zip_entry.hpp"
#include "resources/errors.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

constexpr std::string_view kProtocolEntry = "Lua/gen/net/protocol.pb";

using ArchivePtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using EntryPtr = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// A successful zip_open_from_source takes over the source; after a failed one it still belongs to
// this function, hence the zip_source_free on that path only.
ArchivePtr OpenArchive(const util::Bytes& bytes, const std::string& name) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which stays the caller's.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    // The message text belongs to `error`, so it is copied before zip_error_fini releases it.
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ResourceError("doPreloadLua: " + name + " is not a zip archive (" + reason + ")");
  }
  zip_error_fini(&error);
  // zip_discard closes without writing anything back, which suits an archive that is only read.
  return ArchivePtr(archive, &zip_discard);
}

// The entry's whole data, kept only when `keep` is set, so entries that are only checked need no
// memory of their size. Each is bounded by the archive's size and the inflate limit.
util::Bytes ReadEntry(zip_t* archive, zip_uint64_t index, std::uint64_t archiveBytes, bool keep,
                      const std::string& entryName) {
  util::Bytes data;
  try {
    platform::ReadZipEntry(archive, index, {archiveBytes, util::Util::UnzipLimit()},
                           [&](std::span<const std::uint8_t> piece) {
                             if (keep) data.insert(data.end(), piece.begin(), piece.end());
                           });
  } catch (const platform::ZipEntryError& e) {
    throw ResourceError("doPreloadLua: " + entryName + ": " + e.what());
  }
  return data;
}

}  // namespace

std::optional<util::Bytes> ReadProtocolFromScriptArchive(const util::Bytes& zipBytes, std::string_view prefix,
                                                         const std::string& archiveName) {
  std::optional<util::Bytes> found;
  ArchivePtr archive = OpenArchive(zipBytes, archiveName);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
      throw ResourceError("doPreloadLua: entry " + std::to_string(i) + " of " + archiveName +
                          " cannot be read");
    std::string name = stat.name;
    // Only the entry's own name is normalised, not the prefix: with prefix "Lua/", the entry
    // "gen\net\protocol.pb" becomes "Lua/gen/net/protocol.pb" and matches.
    std::replace(name.begin(), name.end(), '\\', '/');
    name = std::string(prefix) + name;
    const bool protocol = name == kProtocolEntry;
    util::Bytes data =
        ReadEntry(archive.get(), index, zipBytes.size(), protocol, name + " of " + archiveName);
    // The loop goes on after a match because later entries still have to be checked; if two names
    // match, the last one wins.
    if (protocol) found = std::move(data);
  }
  return found;
}

}  // namespace zt::resources
