/*
 * Reads script sources from the package's Lua folder and serves them to the Lua host. The
 * installed hook keeps its own copy of the root path and passes each request to
 * GetLuaFileFromPackage, which checks the path before ReadWhole touches the disk.
 */
#include "resources/lua_file_standin.hpp"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "logging/log.hpp"
#include "lua/hooks.hpp"
#include "platform/java/package_assets.hpp"

namespace zt::resources {
namespace {

std::vector<std::uint8_t> ReadWhole(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<std::uint8_t> GetLuaFileFromPackage(const std::filesystem::path& packageRoot,
                                                const std::string& relPath) {
  std::vector<std::uint8_t> bytes;
  if (platform::IsPackagePath(relPath)) bytes = ReadWhole(packageRoot / "Lua" / relPath);
  // An empty script file is logged as not found too, since only the byte count is tested.
  if (bytes.empty() && relPath != "xlua.util.lua") logging::Log::Error("Lua not found: " + relPath);
  return bytes;
}

void InstallLuaFileStandin(std::filesystem::path packageRoot) {
  lua::Hooks().getLuaFile = [root = std::move(packageRoot)](const std::string& relPath) {
    return GetLuaFileFromPackage(root, relPath);
  };
}

}  // namespace zt::resources
