#include "util/device_util.hpp"

#include <chrono>

#include "logging/log.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/build_constants.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/scene/missing_object.hpp"
#include "platform/text/composite_format.hpp"
#include "util/hooks.hpp"

namespace zt::util {

namespace {

using platform::RuntimePlatform;

// Looked up again on each call from the running platform, so the four Is... members follow
// whatever Application::Platform reports.
platform::BuildConstants Build() {
  return platform::BuildConstantsFor(platform::Application::Platform());
}

// Runs `work` and writes "<label>! use <ms> ms" to the engine console.
template <class F>
void Timed(const char* label, F&& work) {
  // A steady clock keeps changes of the system time out of the measurement. If the work throws,
  // the exception passes through and no line is written.
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  platform::Console().Log(platform::Format("{0}! use {1} ms", label, elapsed.count()));
}

void RaiseAdvertisingId(const std::string& advertisingId, bool /*trackingEnabled*/,
                        const std::string& /*error*/) {
  // The hook is fetched when the answer arrives, not when the request is made. The error text is
  // dropped, so a failed request that reports back still raises the event, with whatever
  // identifier came along.
  auto& raise = DeviceUtilHooks().callLuaEvent;
  if (raise) raise("SetAdVertisingID", advertisingId);
}

}  // namespace

std::string DeviceUtil::GetDevice() {
  return platform::SystemInfo::DeviceModel();
}

std::string DeviceUtil::GetDeviceId() {
  std::string id = platform::SystemInfo::DeviceUniqueIdentifier();
  logging::Log::Warning("获取设备ID为 " + id);
  return id;
}

std::string DeviceUtil::GetUdid() {
  // The same identifier as GetDeviceId, without the log line.
  return platform::SystemInfo::DeviceUniqueIdentifier();
}

std::string DeviceUtil::GetDeviceMemory() {
  return std::to_string(platform::SystemInfo::SystemMemorySize());
}

std::int32_t DeviceUtil::GetSystemInfoProcessorFrequency() {
  return platform::SystemInfo::ProcessorFrequency();
}

std::int32_t DeviceUtil::GetProcessorCount() {
  return platform::SystemInfo::ProcessorCount();
}

std::string DeviceUtil::GetLocalLanguage() {
  return std::string(platform::LanguageName(platform::SystemInfo::Language()));
}

std::string DeviceUtil::GetCountry() {
  return platform::SystemInfo::Region();
}

std::string DeviceUtil::GetPlatformUrl() {
  return platform::Application::PersistentDataPath();
}

std::string DeviceUtil::GetDeviceOS() {
  const RuntimePlatform platform = platform::Application::Platform();
  if (platform == RuntimePlatform::IPhonePlayer) return "IOS";
  if (platform == RuntimePlatform::Android) {
    auto& stage = DeviceUtilHooks().sdkStage;
    const std::string text = stage ? stage() : std::string("Develop");
    // The search is case-sensitive and matches anywhere in the text: a stage of
    // "Develop_BlueStack" gives "BlueStack", and the default "Develop" gives "Android".
    return text.find("BlueStack") != std::string::npos ? "BlueStack" : "Android";
  }
  return std::string(platform::PlatformName(platform));
}

// These names are separate from those of GetDeviceOS: an iPhone is "IPHONE" here and "IOS" there,
// and the BlueStack stage makes no difference, so callers cannot swap the two.
std::string DeviceUtil::GetPlatformStr() {
  switch (platform::Application::Platform()) {
    case RuntimePlatform::WindowsPlayer:
      return "WINDOWS";
    case RuntimePlatform::WindowsEditor:
      return "UNITYEDITOR";
    case RuntimePlatform::IPhonePlayer:
      return "IPHONE";
    case RuntimePlatform::Android:
      return "ANDROID";
    default:
      return "";
  }
}

bool DeviceUtil::IsEditor() {
  return Build().editor;
}
bool DeviceUtil::IsAndroid() {
  return Build().android;
}
bool DeviceUtil::IsWin() {
  return Build().windows;
}
bool DeviceUtil::IsIos() {
  return Build().ios;
}

std::optional<std::string> DeviceUtil::GetLocalIP(std::int32_t Addfam) {
  // Missing IPv6 support is reported as no value, which differs from the empty string for "nothing
  // found". The check concerns family 1 only; a family such as 2 returns the empty string without
  // listing the interfaces.
  if (Addfam == 1 && !platform::SystemInfo::SupportsIPv6()) return std::nullopt;
  std::string result;
  if (Addfam != 0 && Addfam != 1) return result;
  const auto wanted = Addfam == 0 ? platform::AddressFamily::IPv4 : platform::AddressFamily::IPv6;
  for (const auto& networkInterface : platform::SystemInfo::NetworkInterfaces())
    for (const auto& address : networkInterface.addresses)
      if (address.family == wanted) result = address.text;
  return result;
}

void DeviceUtil::GetDeviceAdId() {
  // One callback object, handed over on every request.
  static const platform::AdvertisingIdCallback callback = &RaiseAdvertisingId;
  // The answer comes through RaiseAdvertisingId, not as a return value, so scripts must listen for
  // the event.
  platform::SystemInfo::RequestAdvertisingIdentifierAsync(callback);
}

std::string DeviceUtil::GetPlayerData(const std::string& key) {
  return platform::PlayerPrefs::GetString(key);
}

void DeviceUtil::SetPlayerData(const std::string& key, const std::string& value) {
  platform::PlayerPrefs::SetString(key, value);
}

void DeviceUtil::CleanPlayerData() {
  platform::PlayerPrefs::DeleteAll();
}

void DeviceUtil::MonoGc() {
  Timed("MonoGc", [] {});
}

void DeviceUtil::ResourcesUnloadUnusedAssets() {
  Timed("ResourcesUnloadUnusedAssets", [] { platform::UnloadUnusedAssets(); });
}

void DeviceUtil::SetMultiTouchEnabled(bool value) {
  platform::SystemInfo::SetMultiTouchEnabled(value);
}

std::string DeviceUtil::ScreenShot(std::int64_t roleId, const lua::Ref& gObject) {
  auto& shot = DeviceUtilHooks().screenShot;
  // An emptied hook gives the same error as the default one, rather than the
  // std::bad_function_call that calling an empty std::function throws.
  if (!shot)
    throw platform::MissingObjectError("ScreenShot: the UI stage camera has no screenshot component");
  return shot(roleId, gObject);
}

void DeviceUtil::CloseSocket() {
  auto& close = DeviceUtilHooks().closeSocket;
  if (close) close();
}

}  // namespace zt::util
