#pragma once
// Util's device and platform members (Lua: on Zentharo.Util): facts about the device and the
// running platform, the player's small persistent settings, and entry points to services that
// live elsewhere (memory collection with timing, the UI screenshot, closing the game socket).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "lua/ref.hpp"

namespace zt::util {

class DeviceUtil {
 public:
  // --- device and build facts ---
  static std::string GetDevice();
  // Logs the warning "获取设备ID为 <id>" through the framework logger first.
  static std::string GetDeviceId();
  static std::string GetUdid();
  // System memory in MB, as decimal digits.
  static std::string GetDeviceMemory();
  static std::int32_t GetSystemInfoProcessorFrequency();
  static std::int32_t GetProcessorCount();
  // One of the engine's language names ("English", "ChineseSimplified", ..., "Unknown").
  static std::string GetLocalLanguage();
  // Two-letter country code of the device's region.
  static std::string GetCountry();
  static std::string GetPlatformUrl();
  // "IOS"; on Android "BlueStack" when the SDK's stage text contains it, else "Android";
  // elsewhere the engine's platform name ("LinuxPlayer", "WindowsEditor", ...).
  static std::string GetDeviceOS();
  // "WINDOWS", "UNITYEDITOR" (Windows editor), "IPHONE", "ANDROID", or "" elsewhere.
  static std::string GetPlatformStr();
  static bool IsEditor();
  static bool IsAndroid();
  static bool IsWin();
  static bool IsIos();
  // The last address of the asked family (0 IPv4, 1 IPv6) over every interface in order; ""
  // when none matches or for another family; none for IPv6 on a system without it. System
  // errors while listing go to the caller.
  static std::optional<std::string> GetLocalIP(std::int32_t Addfam);

  // --- advertising identifier ---
  // Asks the platform; its answer raises the Lua event "SetAdVertisingID" with the identifier
  // only. Nothing happens on a platform that cannot answer.
  static void GetDeviceAdId();

  // --- player settings ---
  static std::string GetPlayerData(const std::string& key);
  static void SetPlayerData(const std::string& key, const std::string& value);
  // Deletes every key, the framework's own included.
  static void CleanPlayerData();

  // --- services ---
  // Both write "<name>! use <ms> ms" to the engine console. This host has no collected heap of
  // its own, so MonoGc only times the (empty) collection.
  static void MonoGc();
  static void ResourcesUnloadUnusedAssets();
  static void SetMultiTouchEnabled(bool value);
  static std::string ScreenShot(std::int64_t roleId, const lua::Ref& gObject);
  static void CloseSocket();
};

}  // namespace zt::util
