#include "sdk/check_device_level_util.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"

namespace zt::sdk {
namespace {

TEST(CheckDeviceLevelUtilTest, TierFollowsVendorCoresAndBothMemories) {
  struct Case {
    int vendor;
    int cores;
    int graphicsMB;
    int memoryMB;
    DeviceLevel level;
    std::vector<std::string> logs;
  };
  const Case cases[] = {
      {0x8086, 16, 16000, 16000, DeviceLevel::Low, {}},
      {0x10de, 4, 16000, 16000, DeviceLevel::Low, {"CPU核心数:4"}},
      {0x10de, 5, 6000, 8000, DeviceLevel::High, {"CPU核心数:5", "显存:6000", "内存:8000"}},
      {0x10de, 8, 6000, 7999, DeviceLevel::Mid, {"CPU核心数:8", "显存:6000", "内存:7999"}},
      {0x10de, 8, 6000, 3999, DeviceLevel::Low, {"CPU核心数:8", "显存:6000", "内存:3999"}},
      {0x10de, 8, 5999, 12000, DeviceLevel::Mid, {"CPU核心数:8", "显存:5999", "内存:12000"}},
      {0x10de, 8, 2000, 4000, DeviceLevel::Mid, {"CPU核心数:8", "显存:2000", "内存:4000"}},
      {0x10de, 8, 2000, 3999, DeviceLevel::Low, {"CPU核心数:8", "显存:2000", "内存:3999"}},
      {0x10de, 8, 1999, 12000, DeviceLevel::Low, {"CPU核心数:8", "显存:1999", "内存:12000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cores) + " cores, " + std::to_string(c.graphicsMB) + "/" +
                 std::to_string(c.memoryMB));
    auto& facts = platform::SystemInfo::State();
    facts.graphicsDeviceVendorID = c.vendor;
    facts.processorCount = c.cores;
    facts.graphicsMemorySize = c.graphicsMB;
    facts.systemMemorySize = c.memoryMB;
    platform::Console().ClearEntries();
    EXPECT_EQ(CheckDeviceLevelUtil::GetDevicePerformanceLevel(), c.level);
    EXPECT_EQ(platform::Console().Messages(platform::LogType::Log), c.logs);
  }
  platform::SystemInfo::Reset();
}

}  // namespace
}  // namespace zt::sdk
