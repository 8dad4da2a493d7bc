/*
 * Copies a folder tree one level at a time: a level is listed in full, its destination folder is
 * created, its files are copied and time-stamped, and the function then calls itself for each
 * subfolder. The ignore texts travel down unchanged and filter files only. A failure throws at
 * once, and whatever was copied before it stays in place.
 */
#include "util/directory_copy.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "util/errors.hpp"

namespace zt::util {
namespace fs = std::filesystem;

namespace {

// Plain case-sensitive substring search, not a pattern: the text ".tmp" skips both "a.tmp" and
// "a.tmp.txt".
bool Ignored(const std::string& name, const std::optional<std::vector<std::string>>& ignores) {
  if (!ignores) return false;
  for (const auto& text : *ignores) {
    if (name.find(text) != std::string::npos) return true;
  }
  return false;
}

// Linux keeps no settable creation time; access and modification times go to the epoch.
void SetEpochTimes(const fs::path& file) {
  struct timespec times[2] = {{0, 0}, {0, 0}};
  if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0) {
    throw FileSystemError("Could not set the times of '" + file.string() + "': " + std::strerror(errno));
  }
}

}  // namespace

void CopyDirectory(const fs::path& source, const fs::path& dest,
                   const std::optional<std::vector<std::string>>& ignores) {
  if (!fs::is_directory(source)) {
    throw DirectoryNotFoundError("Source directory does not exist or could not be found: " + source.string());
  }
  std::vector<fs::path> folders;
  std::vector<fs::path> files;
  // Listing before the destination is created keeps a new destination directly inside the source
  // out of its own copy.
  for (const auto& entry : fs::directory_iterator(source)) {
    (entry.is_directory() ? folders : files).push_back(entry.path());
  }
  std::error_code ec;
  fs::create_directories(dest, ec);
  if (ec) throw FileSystemError("Could not create the folder '" + dest.string() + "': " + ec.message());
  for (const auto& file : files) {
    std::string name = file.filename().string();
    if (Ignored(name, ignores)) continue;
    fs::path target = dest / name;
    fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
    if (ec) throw FileSystemError("Could not copy '" + file.string() + "': " + ec.message());
    // Must follow the copy, since writing the file sets its modification time.
    SetEpochTimes(target);
  }
  for (const auto& folder : folders) CopyDirectory(folder, dest / folder.filename(), ignores);
}

}  // namespace zt::util
