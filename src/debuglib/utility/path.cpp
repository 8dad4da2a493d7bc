#include "debuglib/utility/path.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "debuglib/zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace fs = std::filesystem;

std::optional<std::string> Path::GetRegularPath(const char* path) {
  if (path == nullptr) return std::nullopt;
  std::string regular(path);
  std::replace(regular.begin(), regular.end(), '\\', '/');
  return regular;
}

std::optional<std::string> Path::GetRemotePath(const char* path) {
  std::optional<std::string> regular = GetRegularPath(path);
  if (!regular) return std::nullopt;
  if (regular->find("://") != std::string::npos) return regular;
  std::string remote = "file:///" + *regular;
  if (remote.starts_with("file:////")) remote.erase(7, 1);
  return remote;
}

bool Path::RemoveEmptyDirectory(const std::string& directoryName) {
  if (directoryName.empty()) throw ZTException("Directory name is invalid.");
  std::error_code error;
  const fs::path folder(directoryName);
  if (!fs::is_directory(fs::symlink_status(folder, error))) return false;

  bool empty = true;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    if (error) return false;
    if (!fs::is_directory(status) || !RemoveEmptyDirectory(it->path().string())) empty = false;
  }
  if (error || !empty) return false;
  return fs::remove(folder, error) && !error;
}

}  // namespace zt::debuglib::Utility
