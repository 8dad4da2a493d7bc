#pragma once
// Upward calls of the utility library: the Lua module holder's import, and for the device and
// service members the SDK's build stage, the named Lua event channel, the UI screenshot and the
// game socket, which live in layers above this one. Those layers install their own at start;
// tests install fakes.
#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "lua/ref.hpp"

namespace zt::util {

struct UtilHooks {
  // The Lua module holder's Import: the value of the module `luaPath`. Default: the result of
  // the state's own `require(luaPath)`.
  std::function<lua::Ref(lua_State* L, const std::string& luaPath)> importModule;
};

UtilHooks& Hooks();
void RestoreDefaultHooks();

// The default importModule.
lua::Ref RequireModule(lua_State* L, const std::string& luaPath);

struct DeviceHooks {
  // The SDK manager's build stage text. Default: "Develop".
  std::function<std::string()> sdkStage;
  // Raises a Lua event with one text argument. Default: nothing (no script is listening).
  std::function<void(const std::string& eventName, const std::string& argument)> callLuaEvent;
  // The UI stage camera's screenshot: the path of the image. Default: a MissingObjectError, as
  // before the UI stage exists.
  std::function<std::string(std::int64_t roleId, const lua::Ref& gObject)> screenShot;
  // Closes the game-server socket with its disconnect event. Default: nothing (no socket).
  std::function<void()> closeSocket;
};

DeviceHooks& DeviceUtilHooks();
void RestoreDefaultDeviceHooks();

}  // namespace zt::util
