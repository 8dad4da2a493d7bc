#pragma once
// Upward calls of Util's device and service members: the SDK's build stage, the named Lua event
// channel, the UI screenshot and the game socket live in layers above this one. Those layers
// install their own at start; tests install fakes.
#include <cstdint>
#include <functional>
#include <string>

#include "lua/ref.hpp"

namespace zt::util {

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
