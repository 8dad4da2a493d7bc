#pragma once
// APK-like zips for the package and the script archive.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::platform {

struct ZipEntry {
  std::string name;  // entry name as stored, any separator the caller wants
  std::string bytes;
};

// Writes `entries` in order to `file` (through a temporary name). Entries are stored, as an APK
// keeps bundles, unless `compress` is set. The bytes depend on the entries alone: every entry has
// the same fixed time, whatever the clock says.
void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries, bool compress = false);
// The same as bytes.
std::string ZipBytes(const std::vector<ZipEntry>& entries, bool compress = false);

// Every regular file below `folder`, as entries `root` + its relative path with "/" separators,
// in sorted order, written to `file`: "assets/..." as an Android package has it.
void WritePackageZip(const std::filesystem::path& folder, const std::filesystem::path& file,
                     std::string_view root = "assets/");

}  // namespace zt::platform
