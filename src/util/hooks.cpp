/*
 * Holds two process-wide hook sets, each built with its defaults on first access and shared by
 * reference, so a callback is installed by assigning to a member. Restoring overwrites the same
 * object, so references already held see the defaults again.
 */
#include "util/hooks.hpp"

#include "lua/kit.hpp"
#include "platform/scene/missing_object.hpp"

namespace zt::util {

namespace {

DeviceHooks DeviceDefaults() {
  DeviceHooks hooks;
  hooks.sdkStage = [] { return std::string("Develop"); };
  hooks.callLuaEvent = [](const std::string&, const std::string&) {};
  // The return type is spelled out because a body that only throws would deduce void, which does
  // not fit the hook's std::string result.
  hooks.screenShot = [](std::int64_t, const lua::Ref&) -> std::string {
    throw platform::MissingObjectError("ScreenShot: the UI stage camera has no screenshot component");
  };
  hooks.closeSocket = [] {};
  return hooks;
}

}  // namespace

lua::Ref RequireModule(lua_State* L, const std::string& luaPath) {
  lua_pushglobaltable(L);
  lua::Table globals = lua::Table(lua::Ref::Pop(L));
  return globals.Get<lua::Function>("require").Call<lua::Ref>(luaPath);
}

UtilHooks& Hooks() {
  static UtilHooks hooks{&RequireModule};
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = UtilHooks{&RequireModule};
}

DeviceHooks& DeviceUtilHooks() {
  static DeviceHooks hooks = DeviceDefaults();
  return hooks;
}

void RestoreDefaultDeviceHooks() {
  DeviceUtilHooks() = DeviceDefaults();
}

}  // namespace zt::util
