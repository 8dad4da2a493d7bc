// The recursive search for a file or folder by name.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "logging/log.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

namespace fs = std::filesystem;

struct Subfolder {
  std::string name;
  bool link;  // matched by name, never entered: a link loop would not end
};

// The folders directly below dir, by ordinal name, so the search does not depend on the order
// the file system lists them in. An unreadable folder has none.
std::vector<Subfolder> Subfolders(const std::string& dir) {
  std::vector<Subfolder> folders;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (!it->is_directory(kind)) continue;
    folders.push_back({it->path().filename().string(), it->is_symlink(kind)});
  }
  std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return folders;
}

}  // namespace

std::optional<std::string> ResMgr::GetLinkMultiplePath(std::string_view dirView, std::string_view resName) {
  const std::string dir(dirView);
  const std::string file = dir + "/" + std::string(resName);
  std::error_code error;
  if (fs::is_regular_file(file, error)) return file;
  if (!fs::is_directory(dir, error)) {
    logging::Log::Error("GetLinkMultiplePath not find dir. \n dir: {0} \n resName: {1}", dir, resName);
    return std::nullopt;
  }
  for (const auto& folder : Subfolders(dir)) {
    const std::string dir2 = dir + "/" + folder.name;
    if (folder.name == resName) return dir2;
    if (folder.link) continue;
    if (auto found = GetLinkMultiplePath(dir2, resName)) return found;
  }
  logging::Log::Error("GetLinkMultiplePath not find path. \n dir: {0} \n resName: {1}", dir, resName);
  return std::nullopt;
}

}  // namespace zt::resources
