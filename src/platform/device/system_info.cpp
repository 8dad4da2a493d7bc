/*
 * Keeps one DeviceFacts per process and answers the static queries from it. The first State() call
 * probes the machine; later calls return the same object, so a change made through that reference
 * shows in later answers, until Reset probes again and overwrites it. Heap figures, network
 * interfaces and the advertising id are held as functions, so they are asked for at each request
 * and not at the probe.
 */
#include "platform/device/system_info.hpp"

#include <malloc.h>

#include <optional>
#include <string>

#include "platform/core/call_trace.hpp"
#include "platform/device/locale_name.hpp"
#include "platform/device/machine_facts.hpp"

namespace zt::platform {

namespace {

constexpr const char* kLayer = "device";

// An empty optional means not probed yet, which State() tests and Reset fills directly.
std::optional<DeviceFacts>& Facts() {
  static std::optional<DeviceFacts> facts;
  return facts;
}

}  // namespace

DeviceFacts ProbeDevice(const DeviceSettings& settings) {
  DeviceFacts facts;
  if (!settings.deviceModel.empty()) facts.deviceModel = settings.deviceModel;
  if (!settings.deviceUniqueIdentifier.empty()) {
    // The order is the setting, then the id derived from the machine; if both fail,
    // kUnsupportedIdentifier stays from the member default.
    facts.deviceUniqueIdentifier = settings.deviceUniqueIdentifier;
  } else if (auto id = ReadAppSpecificMachineId(kDeviceIdApplication)) {
    facts.deviceUniqueIdentifier = *id;
  }
  facts.systemMemorySize = ReadMemoryMegabytes();
  facts.processorFrequency = ReadProcessorMHz();
  facts.processorCount = ReadProcessorCount();
  const std::string locale = SystemLocale();
  facts.systemLanguage = LanguageFromLocale(locale);
  // "pt_BR" gives "BR"; a missing region or one of another length leaves the default "US".
  if (auto region = ParseLocaleName(locale).region; region.size() == 2) facts.region = region;
  facts.supportsIPv6 = ProbeIPv6Support();
  // Only stored here, so a listing that throws cannot make the probe fail.
  facts.networkInterfaces = &ListNetworkInterfaces;
  return facts;
}

HeapFigures ReadHeapFigures() {
  // Blocks mapped on their own (hblkhd) lie outside the arena, so both sums add them: uordblks
  // 3000, arena 8000 and hblkhd 5000 give 8000 in use and 13000 held.
  const struct mallinfo2 info = mallinfo2();
  return {static_cast<std::int64_t>(info.uordblks + info.hblkhd),
          static_cast<std::int64_t>(info.arena + info.hblkhd)};
}

std::int64_t SystemInfo::HeapBytesInUse() {
  return State().heapFigures().bytesInUse;
}

std::int64_t SystemInfo::HeapBytesHeld() {
  return State().heapFigures().bytesHeld;
}

DeviceFacts& SystemInfo::State() {
  auto& facts = Facts();
  if (!facts) facts = ProbeDevice();
  return *facts;
}

void SystemInfo::Reset(const DeviceSettings& settings) {
  Facts() = ProbeDevice(settings);
}

std::string SystemInfo::DeviceModel() {
  return State().deviceModel;
}
std::string SystemInfo::DeviceUniqueIdentifier() {
  return State().deviceUniqueIdentifier;
}
int SystemInfo::SystemMemorySize() {
  return State().systemMemorySize;
}
int SystemInfo::ProcessorFrequency() {
  return State().processorFrequency;
}
int SystemInfo::ProcessorCount() {
  return State().processorCount;
}
int SystemInfo::GraphicsDeviceVendorID() {
  return State().graphicsDeviceVendorID;
}
int SystemInfo::GraphicsMemorySize() {
  return State().graphicsMemorySize;
}
SystemLanguage SystemInfo::Language() {
  return State().systemLanguage;
}
std::string SystemInfo::Region() {
  return State().region;
}
bool SystemInfo::SupportsIPv6() {
  return State().supportsIPv6;
}

std::vector<NetworkInterface> SystemInfo::NetworkInterfaces() {
  // A copy of the lister, so a lister that replaces the facts cannot pull itself away.
  auto list = State().networkInterfaces;
  return list ? list() : std::vector<NetworkInterface>{};
}

bool SystemInfo::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
  Trace().Record(kLayer, "Application.RequestAdvertisingIdentifierAsync");
  // Copied like the lister above, so the source may replace the facts while it runs.
  auto source = State().advertisingId;
  return source ? source(std::move(callback)) : false;
}

bool SystemInfo::SupportsTextureFormat(int format) {
  Trace().Record(kLayer, "SystemInfo.SupportsTextureFormat", std::to_string(format));
  const auto& formats = State().textureFormats;
  auto it = formats.find(format);
  // A code may be listed as false, so being found is not enough: 48 is true by default, 47 is not
  // listed and gives false.
  return it != formats.end() && it->second;
}

bool SystemInfo::MultiTouchEnabled() {
  return State().multiTouchEnabled;
}

void SystemInfo::SetMultiTouchEnabled(bool enabled) {
  Trace().Record(kLayer, "Input.multiTouchEnabled", enabled ? "true" : "false");
  State().multiTouchEnabled = enabled;
}

}  // namespace zt::platform
