/*
 * Collects the files below a folder in sorted order and hands them one by one to a ZipWriter,
 * which loads each into memory and queues it in libzip. The archive reaches the disk only in
 * Finish, so an exception before that leaves no half-written file. ZipFolderTree and PackFolder
 * differ in which files they skip and how they cut entry names. Sorting, a fixed time and a fixed
 * level keep the output repeatable.
 */
#include "util/zip_archive.hpp"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "util/atomic_file.hpp"
#include "util/errors.hpp"
#include "util/file_ops.hpp"

namespace zt::util {
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kDeflateLevel = 6;
// Every entry carries the same time (1980-01-01 00:00, the first the format can hold) whatever the
// clock or the time zone, so the same files always give the same archive.
constexpr zip_uint16_t kEntryDosTime = 0;
// Year since 1980 from bit 9, month from bit 5, day in the low bits: 0, 1 and 1 give 33.
constexpr zip_uint16_t kEntryDosDate = (0 << 9) | (1 << 5) | 1;

// An open archive that is discarded (nothing written) unless Finish succeeds.
class ZipWriter {
 public:
  explicit ZipWriter(const std::string& target) : target_(target) {
    int error = 0;
    // An existing target is treated as empty, but its file is not replaced until the archive is
    // closed.
    archive_ = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive_) {
      zip_error_t z;
      zip_error_init_with_code(&z, error);
      // The message belongs to `z`, so it is copied before `z` is released.
      std::string text = zip_error_strerror(&z);
      zip_error_fini(&z);
      throw FileSystemError("Could not create the zip archive '" + target + "': " + text);
    }
  }
  ~ZipWriter() {
    // Null after a successful Finish; otherwise this drops the queued entries and their buffers.
    if (archive_) zip_discard(archive_);
  }
  // A copy would discard the same handle twice.
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  void Add(const std::string& name, const fs::path& file) {
    Bytes content = ReadFileBytes(file);
    // The limit is 2147483648 bytes, and a file of exactly that size is already refused.
    if (content.size() >= (std::uint64_t{1} << 31)) {
      throw RangeError("The file '" + file.string() + "' is too large for an archive entry (2 GiB or more)");
    }
    // libzip frees the copy when it is done with it (at close or discard).
    void* copy = std::malloc(std::max<std::size_t>(content.size(), 1));
    // At least one byte was requested, so null means failure even for an empty file.
    if (!copy) throw UtilError("Out of memory while zipping '" + file.string() + "'");
    std::memcpy(copy, content.data(), content.size());
    // The final 1 passes ownership of the buffer to the source, but only if the call succeeds.
    zip_source_t* source = zip_source_buffer(archive_, copy, content.size(), 1);
    if (!source) {
      std::free(copy);
      Fail("Could not add '" + name + "'");
    }
    // An entry already added under this name is replaced. On success the archive owns the source.
    zip_int64_t index = zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      // The source is still ours after a failed add, and freeing it frees the copy with it.
      zip_source_free(source);
      Fail("Could not add '" + name + "'");
    }
    auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive_, at, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
        zip_file_set_dostime(archive_, at, kEntryDosTime, kEntryDosDate, 0) != 0) {
      Fail("Could not set up the entry '" + name + "'");
    }
    ++entries_;
  }

  // Must be the last call on the writer, as the handle is gone once it succeeds.
  void Finish() {
    if (entries_ == 0) {
      // libzip writes nothing for an archive without entries; a valid empty archive is just
      // the end-of-central-directory record.
      zip_discard(archive_);
      archive_ = nullptr;
      // The 18 bytes not listed are zero: no entries and no archive comment.
      static constexpr std::uint8_t kEmptyZip[22] = {0x50, 0x4B, 0x05, 0x06};
      WriteFileAtomically(target_, ByteView(kEmptyZip, sizeof kEmptyZip));
      return;
    }
    // zip_close writes to a temporary file and renames it over the target.
    if (zip_close(archive_) != 0) Fail("Could not write the zip archive '" + target_ + "'");
    // A successful close has freed the handle, so the destructor must not touch it. After a failed
    // close it is still open for Fail to read and the destructor to discard.
    archive_ = nullptr;
  }

 private:
  // Reads the error text from the archive, so it may be called only while the handle is open.
  [[noreturn]] void Fail(const std::string& what) {
    throw FileSystemError(what + ": " + zip_strerror(archive_));
  }

  std::string target_;
  zip_t* archive_ = nullptr;
  std::size_t entries_ = 0;
};

// Directory iteration has no defined order; without the sort the entry order could differ between
// machines.
std::vector<fs::directory_entry> ListSorted(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

void RequireFolder(const std::string& folder) {
  if (!fs::is_directory(folder)) {
    throw DirectoryNotFoundError("Could not find a part of the path '" + folder + "'");
  }
}

// Goes depth first. `root` ends in a slash and starts every `full`, so cutting its length leaves
// the relative name: "out/a/b.txt" under "out/" becomes "a/b.txt".
void ZipRecursive(const std::string& folder, ZipWriter& writer, const std::string& root) {
  std::string prefix = folder;
  if (prefix.empty() || prefix.back() != '/') prefix.push_back('/');
  for (const auto& entry : ListSorted(prefix)) {
    std::string full = prefix + entry.path().filename().string();
    if (entry.is_directory()) {
      ZipRecursive(full, writer, root);
      continue;
    }
    if (full.find("release.zip") != std::string::npos || full.find("develop.zip") != std::string::npos)
      continue;
    writer.Add(full.substr(root.size()), full);
  }
}

}  // namespace

void ZipFolderTree(const std::string& folder, const std::string& zipFile) {
  std::string root = folder;
  if (root.empty() || root.back() != '/') root.push_back('/');
  // Checked before the writer exists, so a missing folder leaves an old archive alone.
  RequireFolder(root);
  ZipWriter writer(zipFile);
  ZipRecursive(root, writer, root);
  writer.Finish();
}

bool IsIgnoredForPacking(const std::string& path) {
  if (!path.empty() && path.front() == '.') return true;
  // A part counts anywhere in the path, so everything below a ".idea" folder is ignored as well.
  for (const char* part : {".idea", ".meta", ".vscode", ".rb", ".iml"}) {
    if (path.find(part) != std::string::npos) return true;
  }
  // Unix file systems mark a file hidden by a leading "." in its name.
  std::string name = fs::path(path).filename().string();
  return !name.empty() && name.front() == '.';
}

void PackFolder(const std::string& source, const std::string& target) {
  RequireFolder(source);
  // Deleted before the walk, so an old archive lying inside `source` is not packed into the new
  // one.
  DeleteFileIfExists(target);
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_directory()) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  // The extra 1 is the separator after `source`: for "out/data" the cut is 9, and
  // "out/data/a/b.txt" becomes "a/b.txt".
  const std::size_t cut = source.size() + 1;
  ZipWriter writer(target);
  for (const auto& full : files) {
    if (IsIgnoredForPacking(full)) continue;
    if (full.size() <= cut)
      throw RangeError("PackZip: the file '" + full + "' has no name below '" + source + "'");
    writer.Add(full.substr(cut), full);
  }
  writer.Finish();
}

}  // namespace zt::util
