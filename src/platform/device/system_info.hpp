#pragma once
// Device facts as the engine reports them. The device is one per process: the facts are probed
// from the machine on first use (memory, processors, locale, network) or taken from settings where
// the machine has no meaningful answer (model, unique id). Tests and the runner replace any fact
// through State(). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/network_interfaces.hpp"
#include "platform/device/system_language.hpp"

namespace zt::platform {

inline constexpr const char* kDefaultDeviceModel = "Headless";
// The engine's answer for an identifier the device cannot give.
inline constexpr const char* kUnsupportedIdentifier = "n/a";
// The region when the locale names none.
inline constexpr const char* kDefaultRegion = "US";
// The application name the unique id is derived for.
inline constexpr const char* kDeviceIdApplication = "com.zentharo.game";

struct DeviceSettings {
  std::string deviceModel;             // empty: kDefaultDeviceModel
  std::string deviceUniqueIdentifier;  // empty: derived from the machine id
};

// The answer to an advertising-id request: identifier, tracking allowed, error text.
using AdvertisingIdCallback =
    std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg)>;
// The platform side of the request: keeps the callback and answers later, or returns false when
// it cannot answer at all (then the callback is never called).
using AdvertisingIdSource = std::function<bool(AdvertisingIdCallback callback)>;

// The C heap: bytes handed out (mallinfo2 uordblks + hblkhd) and bytes held from the system
// (arena + hblkhd). glibc reads 0 under AddressSanitizer, whose allocator it does not see.
struct HeapFigures {
  std::int64_t bytesInUse = 0;
  std::int64_t bytesHeld = 0;
};
HeapFigures ReadHeapFigures();

struct DeviceFacts {
  std::string deviceModel = kDefaultDeviceModel;
  std::string deviceUniqueIdentifier = kUnsupportedIdentifier;
  int systemMemorySize = 0;    // MB
  int processorFrequency = 0;  // MHz
  int processorCount = 1;
  // The graphics device: PCI vendor id (0x8086 Intel) and its own memory in MB. A headless device
  // has neither.
  int graphicsDeviceVendorID = 0;
  int graphicsMemorySize = 0;
  SystemLanguage systemLanguage = SystemLanguage::Unknown;
  std::string region = kDefaultRegion;  // two-letter country code
  bool supportsIPv6 = false;
  // Lists the interfaces; may throw std::system_error.
  std::function<std::vector<NetworkInterface>()> networkInterfaces;
  AdvertisingIdSource advertisingId;  // empty: this platform cannot answer
  bool multiTouchEnabled = true;
  // Read at each request; tests set their own.
  std::function<HeapFigures()> heapFigures = &ReadHeapFigures;
  // Texture formats by the engine's format code; a code not listed is unsupported. The headless
  // device supports the ASTC block sizes 4x4 to 12x12 (48 to 53).
  std::map<int, bool> textureFormats = {{48, true}, {49, true}, {50, true},
                                        {51, true}, {52, true}, {53, true}};
};

// This machine's facts with `settings` applied.
DeviceFacts ProbeDevice(const DeviceSettings& settings = {});

class SystemInfo {
 public:
  static std::string DeviceModel();
  static std::string DeviceUniqueIdentifier();
  static int SystemMemorySize();
  static int ProcessorFrequency();
  static int ProcessorCount();
  static int GraphicsDeviceVendorID();
  static int GraphicsMemorySize();  // MB
  static std::int64_t HeapBytesInUse();
  static std::int64_t HeapBytesHeld();
  static SystemLanguage Language();
  static std::string Region();
  static bool SupportsIPv6();
  // Empty when no lister is set.
  static std::vector<NetworkInterface> NetworkInterfaces();

  // Asks for the advertising identifier; false when the platform cannot answer. Recorded in the
  // call trace.
  static bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);

  // Whether the graphics device samples textures of the engine's format code. Recorded in the call
  // trace with the code.
  static bool SupportsTextureFormat(int format);

  // Touch input: more than one finger at a time. Recorded in the call trace.
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // The process-wide facts, probed on first use.
  static DeviceFacts& State();
  // Probes the machine again with `settings` (tests restore the real facts with this).
  static void Reset(const DeviceSettings& settings = {});
};

}  // namespace zt::platform
