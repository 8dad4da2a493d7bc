/*
 * Tests the sources of machine data in two ways: parsers get fixed texts and must return exact
 * values, while functions that read the real machine are held only to wide bounds. The id test
 * compares against a known digest. The interface test needs a machine with a loopback interface
 * called lo, as Linux has.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/device/machine_facts.hpp"
#include "platform/device/network_interfaces.hpp"

namespace zt::platform {
namespace {

TEST(MachineFacts, ParsersReadTheKernelTexts) {
  // Kilobytes are divided by 1024 and rounded down: 16314480 / 1024 is 15932.1. That is why 1023
  // kB gives 0, a valid reading, while a missing or non-numeric line gives nullopt.
  EXPECT_EQ(MemoryMegabytesFromMeminfo("MemFree:  100 kB\nMemTotal:       16314480 kB\n"), 15932);
  EXPECT_EQ(MemoryMegabytesFromMeminfo("MemTotal: 1023 kB\n"), 0);
  EXPECT_EQ(MemoryMegabytesFromMeminfo("MemFree: 100 kB\n"), std::nullopt);
  EXPECT_EQ(MemoryMegabytesFromMeminfo("MemTotal: lots\n"), std::nullopt);

  // The input is in kHz, so 2995000 becomes 2995. Here a zero means no reading.
  EXPECT_EQ(ProcessorMHzFromMaxFreq("2995000\n"), 2995);
  EXPECT_EQ(ProcessorMHzFromMaxFreq("0\n"), std::nullopt);
  EXPECT_EQ(ProcessorMHzFromMaxFreq(""), std::nullopt);

  const char* cpuinfo =
      "processor\t: 0\nmodel name\t: Some CPU\ncpu MHz\t\t: 2596.118\n\n"
      "processor\t: 1\ncpu MHz\t\t: 800.000\n";
  // The first cpu MHz line wins and its fraction is cut off; the second processor's 800 is
  // ignored.
  EXPECT_EQ(ProcessorMHzFromCpuinfo(cpuinfo), 2596);
  EXPECT_EQ(ProcessorMHzFromCpuinfo("processor : 0\n"), std::nullopt);
  EXPECT_EQ(ProcessorMHzFromCpuinfo("cpu MHz : -5\n"), std::nullopt);
}

TEST(MachineFacts, ReadsThisMachine) {
  EXPECT_GT(ReadMemoryMegabytes(), 0);
  EXPECT_GE(ReadProcessorCount(), 1);
  EXPECT_GE(ReadProcessorMHz(), 0);
  EXPECT_EQ(ReadSystemFile("/nonexistent/zt-device-test"), std::nullopt);
}

TEST(MachineFacts, AppSpecificIdHidesTheMachineId) {
  const std::string machineId = "0123456789abcdef0123456789abcdef";
  // HMAC-SHA256(key = machine id, data = application), first 16 bytes.
  EXPECT_EQ(AppSpecificMachineId(machineId, "com.zentharo.game"), "461f4dc04213684a018bf0ec778fd97d");
  // A line break at the end, as in an id read from a file, must not change the result.
  EXPECT_EQ(AppSpecificMachineId(machineId + "\n", "com.zentharo.game"),
            AppSpecificMachineId(machineId, "com.zentharo.game"));
  EXPECT_NE(AppSpecificMachineId(machineId, "other.app"),
            AppSpecificMachineId(machineId, "com.zentharo.game"));
  // Nothing is left after trimming, so there is no key and therefore no id.
  EXPECT_EQ(AppSpecificMachineId(" \n", "com.zentharo.game"), std::nullopt);
}

TEST(NetworkInterfaces, ListsEachInterfaceOnceWithItsAddresses) {
  const auto interfaces = ListNetworkInterfaces();
  std::set<std::string> names;
  const NetworkInterface* loopback = nullptr;
  for (const auto& i : interfaces) {
    // An interface with several addresses must still be one entry; insert reports false for a name
    // already seen.
    EXPECT_TRUE(names.insert(i.name).second) << "listed twice: " << i.name;
    if (i.name == "lo") loopback = &i;
  }
  ASSERT_NE(loopback, nullptr);
  EXPECT_TRUE(loopback->up);
  bool v4 = false;
  for (const auto& a : loopback->addresses) v4 = v4 || a == UnicastAddress{AddressFamily::IPv4, "127.0.0.1"};
  EXPECT_TRUE(v4);
}

}  // namespace
}  // namespace zt::platform
