#pragma once
// Lua sources until the script bundles exist: ResMgr.GetLuaFile reads "<package>/Lua/<relPath>"
// from the package folder. relPath is the lower-case script path with ".lua" ("net/network.lua").
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zt::resources {

// The source's bytes, or an empty array when there is none (logged as "Lua not found: <relPath>",
// except for "xlua.util.lua"). A path that would leave the script folder is never read.
std::vector<std::uint8_t> GetLuaFileFromPackage(const std::filesystem::path& packageRoot,
                                                const std::string& relPath);

// Installs the lookup above as the Lua host's script source.
void InstallLuaFileStandin(std::filesystem::path packageRoot);

}  // namespace zt::resources
