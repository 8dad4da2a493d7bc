/*
 * Keeps one process-wide set of device hooks, filled with defaults on first use and handed out by
 * reference, so that a layer installs its function by assigning to a field.
 */
#include "util/device_hooks.hpp"

#include "platform/scene/missing_object.hpp"

namespace zt::util {

namespace {

DeviceHooks Defaults() {
  DeviceHooks hooks;
  hooks.sdkStage = [] { return std::string("Develop"); };
  hooks.callLuaEvent = [](const std::string&, const std::string&) {};
  hooks.screenShot = [](std::int64_t, const lua::Ref&) -> std::string {
    throw platform::MissingObjectError("ScreenShot: the UI stage camera has no screenshot component");
  };
  hooks.closeSocket = [] {};
  return hooks;
}

}  // namespace

DeviceHooks& DeviceUtilHooks() {
  static DeviceHooks hooks = Defaults();
  return hooks;
}

void RestoreDefaultDeviceHooks() {
  // Replaces all the hooks together, dropping whatever was installed.
  DeviceUtilHooks() = Defaults();
}

}  // namespace zt::util
