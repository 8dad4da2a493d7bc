/*
 * Writes a reply body to disk through a file opened on demand. Write and Close both go through
 * Open, which does nothing when the file is already open, whereas Drop never opens one.
 */
#include "platform/web/body_file.hpp"

#include <cerrno>
#include <cstring>

namespace zt::platform {

BodyFile::~BodyFile() {
  Drop();
}

bool BodyFile::Open() {
  if (out_ != nullptr) return true;
  out_ = std::fopen(path_.c_str(), "wb");
  return out_ != nullptr || Fail("create");
}

bool BodyFile::Write(const char* data, std::size_t bytes) {
  if (!Open()) return false;
  return std::fwrite(data, 1, bytes, out_) == bytes || Fail("write");
}

bool BodyFile::Close() {
  if (!Open()) return false;
  const bool closed = std::fclose(out_) == 0;
  // Cleared even when fclose fails: the handle is invalid either way, and the destructor must not
  // close it again.
  out_ = nullptr;
  return closed || Fail("write");
}

void BodyFile::Drop() {
  if (out_ != nullptr) std::fclose(out_);
  out_ = nullptr;
}

// Reads errno: called right after the call that failed.
bool BodyFile::Fail(const char* what) {
  error_ = std::string("cannot ") + what + " " + path_.string() + ": " + std::strerror(errno);
  return false;
}

}  // namespace zt::platform
