#include "lua/builtins/database_path.hpp"

#include <filesystem>

namespace zt::lua::builtins {
namespace {

// TODO(builtins): zt::platform::Application::PersistentDataPath() once the engine layer has it.
std::filesystem::path PersistentDataRoot() {
  return std::filesystem::current_path();
}

}  // namespace

std::string ResolveDatabasePath(std::string_view path) {
  if (path.empty() || path == ":memory:") return std::string(path);
  std::filesystem::path given(path);
  if (given.is_absolute()) return given.string();
  return (PersistentDataRoot() / given).string();
}

}  // namespace zt::lua::builtins
