/*
 * Streams one zip entry to a callback after checking its header against the caller's bounds. The
 * declared sizes are tested first, then the entry is opened and inflated through one fixed buffer
 * while a running count is compared with the declared size. Refusals leave as ZipEntryError, and
 * the callback may already have taken some pieces by then.
 */
#include "platform/core/zip_entry.hpp"

#include <memory>
#include <string>
#include <vector>

namespace zt::platform {
namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

}  // namespace

void ReadZipEntry(zip_t* archive, zip_uint64_t index, const ZipEntryBounds& bounds,
                  const std::function<void(std::span<const std::uint8_t>)>& take) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // zip_stat_index can succeed with fields left unset, so the valid bits are tested before either
  // size is used.
  if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      !(stat.valid & ZIP_STAT_COMP_SIZE))
    throw ZipEntryError(std::string("the entry's sizes cannot be read: ") + zip_strerror(archive));
  if (stat.comp_size > bounds.archiveBytes)
    throw ZipEntryError("the entry declares " + std::to_string(stat.comp_size) +
                        " stored bytes in an archive of " + std::to_string(bounds.archiveBytes));
  if (stat.size > bounds.maxBytes)
    throw ZipEntryError("the entry declares " + std::to_string(stat.size) + " bytes, past the limit of " +
                        std::to_string(bounds.maxBytes));
  // The deleter closes the entry on each way out, including an exception thrown by take.
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), &zip_fclose);
  if (!file) throw ZipEntryError(std::string("the entry cannot be opened: ") + zip_strerror(archive));
  std::vector<std::uint8_t> piece(kPieceBytes);
  std::uint64_t done = 0;
  // Reads on to the end, where libzip checks the CRC, and one piece past the declared size at most.
  while (true) {
    const zip_int64_t got = zip_fread(file.get(), piece.data(), piece.size());
    if (got < 0) throw ZipEntryError(std::string("the entry is damaged: ") + zip_file_strerror(file.get()));
    if (got == 0) break;
    done += static_cast<std::uint64_t>(got);
    // Tested before the piece is handed on, so take never receives more than stat.size bytes in
    // total, which is at most maxBytes.
    if (done > stat.size) throw ZipEntryError("the entry is longer than its header says");
    take(std::span<const std::uint8_t>(piece.data(), static_cast<std::size_t>(got)));
  }
  if (done < stat.size) throw ZipEntryError("the entry is shorter than its header says");
}

}  // namespace zt::platform
