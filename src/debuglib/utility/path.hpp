#pragma once
// Path helpers: forward slashes, file URLs, and pruning empty folder trees.
#include <optional>
#include <string>

namespace zt::debuglib::Utility {

class Path {
 public:
  // Every backslash becomes a slash; null stays null.
  static std::optional<std::string> GetRegularPath(const char* path);
  // The regular path as a URL: kept when it has a scheme, else under "file:///".
  static std::optional<std::string> GetRemotePath(const char* path);
  // Deletes the folder when, after its subfolders were tried depth first, it is empty. An empty name
  // raises "Directory name is invalid."; a missing folder or a file-system failure gives false. A
  // link to a folder counts as content and is never followed.
  static bool RemoveEmptyDirectory(const std::string& directoryName);
};

}  // namespace zt::debuglib::Utility
