// Util: gzip, zip archives, MD5 and files.
#include <unordered_map>

#include "util/directory_copy.hpp"
#include "util/file_ops.hpp"
#include "util/gzip.hpp"
#include "util/md5.hpp"
#include "util/text_decoding.hpp"
#include "util/util.hpp"
#include "util/util_state.hpp"
#include "util/zip_archive.hpp"

namespace zt::util {

Bytes Util::Zip(std::string_view text) {
  return GzipCompress(AsBytes(text));
}
Bytes Util::Zip(ByteView bytes) {
  return GzipCompress(bytes);
}
std::string Util::Unzip(ByteView gzip) {
  // The limit is read from the shared state on each call, so a change through SetUnzipLimit
  // applies from the next call on.
  return DecodeUtf8(GzipDecompress(gzip, UnzipLimit()));
}
Bytes Util::UnzipBytes(ByteView gzip) {
  return GzipDecompress(gzip, UnzipLimit());
}
std::size_t Util::UnzipLimit() {
  return state().unzipLimit;
}
void Util::SetUnzipLimit(std::size_t bytes) {
  state().unzipLimit = bytes;
}

void Util::ZipFolder(const std::string& targetDir, const std::string& zipFile) {
  ZipFile(targetDir, zipFile);
}
void Util::ZipFile(const std::string& strFile, const std::string& strZip) {
  // Expects a folder here too: ZipFolderTree raises DirectoryNotFoundError when `strFile` is a
  // single file.
  ZipFolderTree(strFile, strZip);
}
void Util::PackZip(const std::string& source, const std::string& target) {
  PackFolder(source, target);
}
bool Util::IsIgnoreFile(const std::string& path) {
  return IsIgnoredForPacking(path);
}

std::string Util::md5(std::string_view source) {
  return MD5ForBytes(AsBytes(source));
}
std::string Util::MD5ForBytes(ByteView data) {
  return Md5Hex(data);
}
std::string Util::md5file(const std::string& file) {
  return Md5HexOfFile(file);
}

std::string Util::MD5Path(const std::string& source) {
  auto& s = state();
  // A text seen before returns its stored hash and leaves both maps untouched.
  if (auto it = s.cachedMD5.find(source); it != s.cachedMD5.end()) return it->second;
  std::string hash = md5(source);
  s.cachedMD5.emplace(source, hash);
  // Assignment replaces an existing entry, so if two texts ever shared a hash, the one hashed last
  // would be the one MD5ToPath returns.
  s.md5ToPath[hash] = source;
  return hash;
}

std::string Util::MD5ToPath(const std::string& md5) {
  const auto& reverse = state().md5ToPath;
  auto it = reverse.find(md5);
  // A hash that MD5Path has not produced in this process comes back unchanged, so callers cannot
  // tell a miss by an empty result. The lookup uses find and adds no entry.
  return it == reverse.end() ? md5 : it->second;
}

std::int64_t Util::fileSize(const std::string& file) {
  return FileSize(file);
}
std::string Util::GetFileText(const std::string& path) {
  return ReadFileText(path);
}

void Util::WriteFile(const std::string& path, ByteView bytes, bool compress) {
  if (compress) {
    // Compression finishes before the write begins, so an error in it leaves the file at `path` as
    // it was.
    WriteWholeFile(path, GzipCompress(bytes));
  } else {
    WriteWholeFile(path, bytes);
  }
}

void Util::WriteTextFile(const std::string& path, std::string_view content, bool compress) {
  WriteFile(path, AsBytes(content), compress);
}

void Util::EnsureHaveDir(const std::string& path) {
  // The namespace qualifier is needed: a plain EnsureHaveDir would find this member first and call
  // itself without end.
  util::EnsureHaveDir(path);
}
void Util::DeleteFile(const std::string& path) {
  DeleteFileIfExists(path);
}
void Util::DeleteDir(const std::string& path) {
  DeleteDirIfExists(path);
}

void Util::DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                         const std::optional<std::vector<std::string>>& ignores) {
  CopyDirectory(sourceDirName, destDirName, ignores);
}

void Util::CopyTo(std::istream& src, std::ostream& dest) {
  CopyStream(src, dest);
}

}  // namespace zt::util
