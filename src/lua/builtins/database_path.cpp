/*
 * Turns a script's database name into the path to open, placing relative names under the
 * persistent data folder.
 */
#include "lua/builtins/database_path.hpp"

#include <filesystem>
#include <stdexcept>

#include "platform/engine/application.hpp"

namespace zt::lua::builtins {

std::string ResolveDatabasePath(std::string_view path) {
  if (path.empty() || path == ":memory:") return std::string(path);
  std::filesystem::path given(path);
  if (given.is_absolute()) return given.string();
  std::string root = zt::platform::Application::PersistentDataPath();
  // Joining to an empty root would leave the name relative to the process's working directory.
  if (root.empty()) throw std::runtime_error("no persistent data folder to open '" + given.string() + "' in");
  return (std::filesystem::path(root) / given).string();
}

}  // namespace zt::lua::builtins
