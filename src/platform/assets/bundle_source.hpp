#pragma once
// Where bundle bytes come from: a plain file, or an entry of an APK-like zip named by a
// "jar:file://<archive>!/<entry>" path, the form the engine uses for package files on Android.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::platform {

// The file (or zip entry) cannot be opened or read.
class BundleOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JarPath {
  std::string archive;  // file system path of the zip
  std::string entry;    // entry name inside it, e.g. "assets/Bundles/Android/x"
};

// The parts of a "jar:file://...!/..." path; none for any other text.
std::optional<JarPath> ParseJarPath(std::string_view path);

// The most a bundle inside an archive may inflate to: the entry's declared size is checked
// against it before the bytes are read.
inline constexpr std::uint64_t kMaxJarBundleBytes = std::uint64_t{512} << 20;

// The bytes of `path` from `offset` on. Throws BundleOpenError when it cannot be read and
// BundleFormatError when the offset lies past its end or an archive entry is damaged or
// declares more than the archive or kMaxJarBundleBytes can hold.
std::string ReadBundleSource(const std::string& path, std::uint64_t offset);

// ReadBundleSource of a plain path (no "jar:" form) that may not be there: none, and nothing
// thrown, when no regular file has that name, as an existence check before the read would say.
// Callers that would check first learn it from the open instead.
std::optional<std::string> ReadPlainBundleSourceIfPresent(const std::string& path, std::uint64_t offset);

}  // namespace zt::platform
