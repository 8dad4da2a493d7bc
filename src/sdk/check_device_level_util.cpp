/*
 * Sorts the device into a tier by ruling out weak hardware first and then comparing both memory
 * sizes with fixed limits, where the weaker of the two decides.
 */
#include "sdk/check_device_level_util.hpp"

#include <string>

#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"

namespace zt::sdk {

namespace {

constexpr int kIntelVendorId = 0x8086;
// Inclusive: four cores are still Low, five go on to the memory checks.
constexpr int kMaxLowEndCores = 4;
constexpr int kHighGraphicsMB = 6000;
constexpr int kMidGraphicsMB = 2000;
constexpr int kHighMemoryMB = 8000;
constexpr int kMidMemoryMB = 4000;

}  // namespace

DeviceLevel CheckDeviceLevelUtil::GetDevicePerformanceLevel() {
  using platform::SystemInfo;
  if (SystemInfo::GraphicsDeviceVendorID() == kIntelVendorId) return DeviceLevel::Low;

  auto& console = platform::Console();
  const int cores = SystemInfo::ProcessorCount();
  console.Log("CPU核心数:" + std::to_string(cores));
  if (cores <= kMaxLowEndCores) return DeviceLevel::Low;

  const int graphics = SystemInfo::GraphicsMemorySize();
  const int memory = SystemInfo::SystemMemorySize();
  console.Log("显存:" + std::to_string(graphics));
  console.Log("内存:" + std::to_string(memory));
  // Plenty of graphics memory cannot make up for little system memory: 6000 with 8000 is High,
  // 6000 with 7999 is Mid, and 6000 with 3999 is Low.
  if (graphics >= kHighGraphicsMB) {
    if (memory >= kHighMemoryMB) return DeviceLevel::High;
    return memory >= kMidMemoryMB ? DeviceLevel::Mid : DeviceLevel::Low;
  }
  return graphics >= kMidGraphicsMB && memory >= kMidMemoryMB ? DeviceLevel::Mid : DeviceLevel::Low;
}

}  // namespace zt::sdk
