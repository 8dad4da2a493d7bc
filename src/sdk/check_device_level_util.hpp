#pragma once
// A performance tier of the device from the graphics vendor, the processor count and the sizes of
// graphics and system memory, for native code that wants a quality choice. Not bound to Lua.

namespace zt::sdk {

enum class DeviceLevel : int { Low = 0, Mid = 1, High = 2 };

class CheckDeviceLevelUtil {
 public:
  // Logs the facts it weighs (not for an Intel graphics device, which is always Low).
  static DeviceLevel GetDevicePerformanceLevel();
};

}  // namespace zt::sdk
