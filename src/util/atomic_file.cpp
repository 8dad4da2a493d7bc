/*
 * Replaces a file's content in one step by filling a temporary file and renaming it over the
 * target. TempFile owns the descriptor and the temporary name, so an exception at any point closes
 * and deletes what was made. The order is fixed: write, set the mode, flush, close, rename, and
 * only then mark as committed.
 */
#include "util/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "util/errors.hpp"

namespace zt::util {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " '" + path.string() + "': " + std::strerror(error);
}

// Closes the descriptor and removes the temporary file unless the rename went through.
class TempFile {
 public:
  // The suffix XXXXXX is overwritten in place by mkstemp, so name_ holds the real file name
  // afterwards. If this throws, the destructor does not run, and there is no file to remove.
  explicit TempFile(std::string pattern) : name_(std::move(pattern)) {
    fd_ = ::mkstemp(name_.data());
    if (fd_ < 0) throw FileSystemError(Reason("Could not create a temporary file", name_, errno));
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(name_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  void CloseChecked() {
    int fd = fd_;
    // Cleared before closing, so that when close fails and this throws, the destructor does not
    // close the same descriptor number a second time.
    fd_ = -1;
    if (::close(fd) != 0) throw FileSystemError(Reason("Could not write", name_, errno));
  }
  void Committed() { committed_ = true; }

 private:
  std::string name_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, ByteView data) {
  if (path.filename().empty()) throw FileSystemError("Could not write '" + path.string() + "': no file name");
  // The temporary file sits in the target's folder because rename cannot move a file across file
  // systems.
  TempFile temp(path.string() + ".tmp-XXXXXX");
  const std::uint8_t* next = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t written = ::write(temp.fd(), next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileSystemError(Reason("Could not write", path, errno));
    }
    next += written;
    // A write may take fewer bytes than asked: with 10 left and 4 written, the loop goes on from
    // the fifth byte with 6 left.
    left -= static_cast<std::size_t>(written);
  }
  // mkstemp creates 0600: keep the mode of the file being replaced, else the usual 0644.
  struct stat existing {};
  mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  ::fchmod(temp.fd(), mode);
  // Flushed before the rename, so the new name does not come to point at content that is not yet
  // on disk.
  if (::fsync(temp.fd()) != 0) throw FileSystemError(Reason("Could not flush", path, errno));
  temp.CloseChecked();
  if (std::rename(temp.name().c_str(), path.c_str()) != 0) {
    throw FileSystemError(Reason("Could not replace", path, errno));
  }
  temp.Committed();
}

}  // namespace zt::util
