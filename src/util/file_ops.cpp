/*
 * Reads, writes, sizes and deletes whole files and copies between open streams, turning
 * file-system failures into the library's own exceptions. Readers pass RequireFile first, so a
 * missing file and a folder are told apart before anything is opened. Writing makes the parent
 * folder and then calls the atomic writer, while the deleting functions treat an absent target as
 * success.
 */
#include "util/file_ops.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <system_error>

#include "util/atomic_file.hpp"
#include "util/errors.hpp"
#include "util/text_decoding.hpp"

namespace zt::util {
namespace fs = std::filesystem;

namespace {

// The status follows symbolic links, so a link whose target is gone counts as a missing file.
void RequireFile(const fs::path& file) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (!fs::exists(status)) throw FileNotFoundError("Could not find file '" + file.string() + "'");
  if (fs::is_directory(status)) throw FileSystemError("'" + file.string() + "' is a folder, not a file");
}

}  // namespace

std::int64_t FileSize(const fs::path& file) {
  RequireFile(file);
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) throw FileSystemError("Could not read the size of '" + file.string() + "': " + ec.message());
  return static_cast<std::int64_t>(size);
}

Bytes ReadFileBytes(const fs::path& file) {
  RequireFile(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileSystemError("Could not open '" + file.string() + "': " + std::strerror(errno));
  Bytes content;
  std::array<char, 64 * 1024> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // A short last read sets the fail state but still delivers bytes, so they are appended before
    // the loop tests the stream: 100000 bytes arrive as 65536 and then 34464.
    content.insert(content.end(), buffer.data(), buffer.data() + in.gcount());
  }
  if (in.bad()) throw FileSystemError("Could not read '" + file.string() + "'");
  return content;
}

std::string ReadFileText(const fs::path& file) {
  return DecodeTextWithByteOrderMark(ReadFileBytes(file));
}

void EnsureHaveDir(const fs::path& path) {
  fs::path folder = path.parent_path();
  if (folder.empty()) throw FileSystemError("The path '" + path.string() + "' has no folder part");
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return;
  fs::create_directories(folder, ec);
  if (ec) throw FileSystemError("Could not create the folder '" + folder.string() + "': " + ec.message());
}

void WriteWholeFile(const fs::path& path, ByteView data) {
  EnsureHaveDir(path);
  WriteFileAtomically(path, data);
}

void DeleteFileIfExists(const fs::path& path) {
  std::error_code ec;
  // Looks at the link itself, so a link is removed even when its target is missing or is a folder.
  auto status = fs::symlink_status(path, ec);
  // A folder is not a file that exists: left alone.
  if (!fs::exists(status) || fs::is_directory(status)) return;
  // remove returns false without an error when the file vanished in the meantime, which counts as
  // done.
  if (!fs::remove(path, ec) && ec) {
    throw FileSystemError("Could not delete '" + path.string() + "': " + ec.message());
  }
}

void DeleteDirIfExists(const fs::path& path) {
  std::error_code ec;
  // A symbolic link to a folder is not a folder here and stays untouched.
  if (!fs::is_directory(fs::symlink_status(path, ec))) return;
  fs::remove_all(path, ec);
  if (ec) throw FileSystemError("Could not delete the folder '" + path.string() + "': " + ec.message());
}

void CopyStream(std::istream& src, std::ostream& dest) {
  std::array<char, 4096> buffer{};
  for (;;) {
    src.read(buffer.data(), buffer.size());
    std::streamsize got = src.gcount();
    // 10000 bytes pass as 4096, 4096 and 1808; the next read yields zero and ends the loop.
    if (got <= 0) break;
    dest.write(buffer.data(), got);
    if (!dest) throw FileSystemError("CopyTo: writing to the destination failed");
  }
}

}  // namespace zt::util
