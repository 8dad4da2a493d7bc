#include "platform/assets/bundle_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/assets/payload_codec.hpp"

namespace zt::platform {
namespace {

constexpr std::string_view kJarPrefix = "jar:file://";
constexpr std::string_view kJarSeparator = "!/";

void CheckOffset(std::uint64_t offset, std::uint64_t size, const std::string& path) {
  if (offset > size)
    throw BundleFormatError("offset " + std::to_string(offset) + " lies past the end of " + path + " (" +
                            std::to_string(size) + " bytes)");
}

// Closes the descriptor it holds.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() { ::close(fd); }
};

// One open, one stat and the reads: bundles are many small files, so each extra file system call
// shows in load times.
std::string ReadPlain(const std::string& path, std::uint64_t offset) {
  // Not blocking, so a FIFO under a bundle's name is refused below instead of hanging the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw BundleOpenError("no such file: " + path);
    throw BundleOpenError("cannot open " + path + ": " + std::strerror(errno));
  }
  const FileDescriptor file{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw BundleOpenError("cannot read " + path + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw BundleOpenError("no such file: " + path);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  CheckOffset(offset, size, path);
  std::string bytes(static_cast<std::size_t>(size - offset), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ::ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<::off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw BundleOpenError("short read of " + path);
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

std::string ReadJar(const JarPath& jar, const std::string& path, std::uint64_t offset) {
  int error = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(jar.archive.c_str(), ZIP_RDONLY, &error),
                                                         &zip_discard);
  if (!archive) throw BundleOpenError("cannot open archive " + jar.archive);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive.get(), jar.entry.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    throw BundleOpenError("no entry " + jar.entry + " in " + jar.archive);
  CheckOffset(offset, stat.size, path);
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive.get(), jar.entry.c_str(), 0),
                                                          &zip_fclose);
  if (!file) throw BundleOpenError("cannot read entry " + jar.entry + " in " + jar.archive);
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  zip_int64_t done = 0;
  while (done < static_cast<zip_int64_t>(bytes.size())) {
    const zip_int64_t n =
        zip_fread(file.get(), bytes.data() + done, bytes.size() - static_cast<std::size_t>(done));
    if (n <= 0) throw BundleOpenError("short read of entry " + jar.entry + " in " + jar.archive);
    done += n;
  }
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

std::string ReadBundleSource(const std::string& path, std::uint64_t offset) {
  if (path.starts_with("jar:")) {
    auto jar = ParseJarPath(path);
    if (!jar) throw BundleOpenError("not a valid jar path: " + path);
    return ReadJar(*jar, path, offset);
  }
  return ReadPlain(path, offset);
}

}  // namespace zt::platform
