#include "platform/assets/bundle_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/assets/payload_codec.hpp"
#include "platform/core/zip_entry.hpp"

namespace zt::platform {
namespace {

constexpr std::string_view kJarPrefix = "jar:file://";
constexpr std::string_view kJarSeparator = "!/";

// An offset equal to the size passes and yields no bytes. Callers run this before subtracting the
// offset or erasing up to it, as the unsigned subtraction would otherwise wrap.
void CheckOffset(std::uint64_t offset, std::uint64_t size, const std::string& path) {
  if (offset > size)
    throw BundleFormatError("offset " + std::to_string(offset) + " lies past the end of " + path + " (" +
                            std::to_string(size) + " bytes)");
}

// Closes the descriptor it holds.
struct FileDescriptor {
  // Negative means nothing is held, so a failed open leaves nothing to close.
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

enum class OpenResult { Opened, Missing, Failed };

// Opens a regular file and learns its size: bundles are many small files, so each extra file
// system call shows in load times. Missing: no such file, or not a regular one. Failed: errno
// says why.
OpenResult OpenRegular(const std::string& path, FileDescriptor& file, std::uint64_t& size) {
  // Not blocking, so a FIFO under a bundle's name is refused below instead of hanging the open.
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // ENOTDIR arises when a folder in the path is really a file, as in "a.txt/b"; nothing can exist
  // there, so it counts as missing.
  if (file.fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenResult::Missing : OpenResult::Failed;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0)
    throw BundleOpenError("cannot read " + path + ": " + std::strerror(errno));
  // The descriptor stays open here; the caller's FileDescriptor closes it.
  if (!S_ISREG(info.st_mode)) return OpenResult::Missing;
  size = static_cast<std::uint64_t>(info.st_size);
  return OpenResult::Opened;
}

std::string ReadOpened(const FileDescriptor& file, std::uint64_t size, const std::string& path,
                       std::uint64_t offset) {
  CheckOffset(offset, size, path);
  std::string bytes(static_cast<std::size_t>(size - offset), '\0');
  std::size_t done = 0;
  // pread may return fewer bytes than asked, so the loop continues where it stopped. With a size
  // of 100 and an offset of 16, 84 bytes are wanted; after a first read of 50 the next starts at
  // 66.
  while (done < bytes.size()) {
    const ::ssize_t n =
        ::pread(file.fd, bytes.data() + done, bytes.size() - done, static_cast<::off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before the size fstat reported, for example because it was
    // shortened meanwhile.
    if (n <= 0) throw BundleOpenError("short read of " + path);
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

[[noreturn]] void ThrowOpenFailure(const std::string& path, int error) {
  throw BundleOpenError("cannot open " + path + ": " + std::strerror(error));
}

std::string ReadPlain(const std::string& path, std::uint64_t offset) {
  FileDescriptor file;
  std::uint64_t size = 0;
  switch (OpenRegular(path, file, size)) {
    case OpenResult::Missing:
      throw BundleOpenError("no such file: " + path);
    case OpenResult::Failed:
      // errno still belongs to the failed open, since OpenRegular returns straight after it.
      ThrowOpenFailure(path, errno);
    case OpenResult::Opened:
      break;
  }
  return ReadOpened(file, size, path, offset);
}

std::string ReadJar(const JarPath& jar, const std::string& path, std::uint64_t offset) {
  std::error_code sizeError;
  const std::uint64_t archiveBytes = std::filesystem::file_size(jar.archive, sizeError);
  int error = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
      sizeError ? nullptr : zip_open(jar.archive.c_str(), ZIP_RDONLY, &error), &zip_discard);
  if (!archive) throw BundleOpenError("cannot open archive " + jar.archive);
  const zip_int64_t index = zip_name_locate(archive.get(), jar.entry.c_str(), 0);
  if (index < 0) throw BundleOpenError("no entry " + jar.entry + " in " + jar.archive);
  std::string bytes;
  try {
    bytes = ReadWholeZipEntry<std::string>(archive.get(), static_cast<zip_uint64_t>(index),
                                           {archiveBytes, kMaxJarBundleBytes});
  } catch (const ZipEntryError& e) {
    throw BundleFormatError(jar.entry + " in " + jar.archive + ": " + e.what());
  }
  CheckOffset(offset, bytes.size(), path);
  bytes.erase(0, static_cast<std::size_t>(offset));
  return bytes;
}

}  // namespace

std::optional<JarPath> ParseJarPath(std::string_view path) {
  if (!path.starts_with(kJarPrefix)) return std::nullopt;
  const std::string_view rest = path.substr(kJarPrefix.size());
  const auto separator = rest.find(kJarSeparator);
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const std::string_view entry = rest.substr(separator + kJarSeparator.size());
  if (entry.empty()) return std::nullopt;
  return JarPath{std::string(rest.substr(0, separator)), std::string(entry)};
}

std::optional<std::string> ReadPlainBundleSourceIfPresent(const std::string& path, std::uint64_t offset) {
  FileDescriptor file;
  std::uint64_t size = 0;
  switch (OpenRegular(path, file, size)) {
    case OpenResult::Missing:
      return std::nullopt;
    case OpenResult::Failed: {
      // A path that cannot even be looked up (a folder without search rights, a symlink loop)
      // is not there as far as an existence check goes; a file that is there but refuses the
      // open is a failure.
      const int error = errno;
      // stat may overwrite errno, so the reason for the failed open was saved first.
      struct stat info {};
      if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
      ThrowOpenFailure(path, error);
    }
    case OpenResult::Opened:
      break;
  }
  return ReadOpened(file, size, path, offset);
}

std::string ReadBundleSource(const std::string& path, std::uint64_t offset) {
  // A malformed "jar:" path is an error here and is not tried as a plain file name.
  if (path.starts_with("jar:")) {
    auto jar = ParseJarPath(path);
    if (!jar) throw BundleOpenError("not a valid jar path: " + path);
    return ReadJar(*jar, path, offset);
  }
  return ReadPlain(path, offset);
}

}  // namespace zt::platform
