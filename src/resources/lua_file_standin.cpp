#include "resources/lua_file_standin.hpp"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "logging/log.hpp"
#include "lua/hooks.hpp"

namespace zt::resources {
namespace {

// Relative, "/"-separated, without empty, "." or ".." segments: it stays below the script folder.
bool StaysInside(std::string_view relPath) {
  if (relPath.empty() || relPath.front() == '/' || relPath.find('\\') != std::string_view::npos ||
      relPath.find('\0') != std::string_view::npos || relPath.find(':') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= relPath.size()) {
    std::size_t end = relPath.find('/', start);
    if (end == std::string_view::npos) end = relPath.size();
    std::string_view segment = relPath.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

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
  if (StaysInside(relPath)) bytes = ReadWhole(packageRoot / "Lua" / relPath);
  if (bytes.empty() && relPath != "xlua.util.lua") logging::Log::Error("Lua not found: " + relPath);
  return bytes;
}

void InstallLuaFileStandin(std::filesystem::path packageRoot) {
  lua::Hooks().getLuaFile = [root = std::move(packageRoot)](const std::string& relPath) {
    return GetLuaFileFromPackage(root, relPath);
  };
}

}  // namespace zt::resources
