#pragma once
// Reading one entry of a zip archive whose header sizes come from outside (a package, a download):
// the declared sizes are checked against the archive and a limit before anything is allocated, and
// memory then grows with the bytes actually inflated, never with what the header claims.
#include <zip.h>

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>

namespace zt::platform {

// The entry cannot be opened, is damaged, or breaks a bound; the text says which.
class ZipEntryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipEntryBounds {
  std::uint64_t archiveBytes;  // the archive's real size: no entry stores more than that
  std::uint64_t maxBytes;      // the most an entry may inflate to
};

// Hands the entry's data to `take` piece by piece, in order. The data must end exactly at its
// declared size and pass its CRC.
void ReadZipEntry(zip_t* archive, zip_uint64_t index, const ZipEntryBounds& bounds,
                  const std::function<void(std::span<const std::uint8_t>)>& take);

// The entry's whole data in a byte container (std::string, std::vector<std::uint8_t>).
template <class Container>
Container ReadWholeZipEntry(zip_t* archive, zip_uint64_t index, const ZipEntryBounds& bounds) {
  Container bytes;
  ReadZipEntry(archive, index, bounds, [&bytes](std::span<const std::uint8_t> piece) {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  });
  return bytes;
}

}  // namespace zt::platform
