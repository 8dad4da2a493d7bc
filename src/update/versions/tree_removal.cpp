/*
 * Deletes a path and, for a real folder, its contents first, since a folder can only be removed
 * once empty. The first failure is thrown through RaiseRemovalError and ends the whole removal,
 * leaving the entries not yet reached.
 */
#include "update/versions/tree_removal.hpp"

#include <string>
#include <vector>

#include "util/errors.hpp"

namespace zt::update {

namespace fs = std::filesystem;

void RaiseRemovalError(std::string_view operation, const fs::path& path, const char* action,
                       const std::error_code& ec) {
  throw util::FileSystemError(std::string(operation) + ": cannot " + action + " " + path.string() + ": " +
                              ec.message());
}

void RemoveTree(const fs::path& path, std::string_view operation) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(path, ec))) {
    // Collected before anything is deleted, so the iteration does not run over a folder that is
    // changing.
    std::vector<fs::path> children;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      children.push_back(it->path());
    if (ec) RaiseRemovalError(operation, path, "list", ec);
    for (const auto& child : children) RemoveTree(child, operation);
  }
  fs::remove(path, ec);
  if (ec) RaiseRemovalError(operation, path, "delete", ec);
}

void RemoveTreeIfPresent(const fs::path& path, std::string_view operation) {
  std::error_code ec;
  auto status = fs::symlink_status(path, ec);
  // Absence can be reported through ec as well, and is no failure here.
  if (ec && ec != std::errc::no_such_file_or_directory) RaiseRemovalError(operation, path, "examine", ec);
  if (fs::exists(status)) RemoveTree(path, operation);
}

}  // namespace zt::update
