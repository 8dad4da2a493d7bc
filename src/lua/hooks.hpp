#pragma once
// Upward calls of the Lua host. The layers above install theirs when the game starts; tests
// install fakes.
#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zt::lua {

struct LuaHooks {
  // The resource manager's script lookup (ResMgr.GetLuaFile): the source of a lower-case script
  // path with ".lua" ("net/network.lua"), or an empty array when there is none. Default: none.
  std::function<std::vector<std::uint8_t>(const std::string& relPath)> getLuaFile;
  // Run, in order, on every new Lua environment after the built-ins: the layers above register
  // their bound types here. Default: none.
  std::vector<std::function<void(lua_State*)>> environmentSetup;
};

LuaHooks& Hooks();
void RestoreDefaultHooks();

}  // namespace zt::lua
