#pragma once
// One-entry zip archives written byte by byte, so a test can make the headers claim sizes the
// data does not have (what a hostile package or download would do).
#include <cstdint>
#include <optional>
#include <string>

namespace zt::testing {

struct ForgedZipEntry {
  std::string name;
  std::string data;  // deflated into the archive
  // What the headers claim; by default the true sizes.
  std::optional<std::uint64_t> declaredSize = std::nullopt;
  std::optional<std::uint64_t> declaredStoredSize = std::nullopt;
  bool zip64 = false;  // sizes in a zip64 extra field, as an archiver writes them past 4 GiB
  bool wrongCrc = false;
};

std::string ForgedZip(const ForgedZipEntry& entry);

}  // namespace zt::testing
