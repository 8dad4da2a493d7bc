#pragma once
// The Lua debugging switches scripts query (Lua: Zentharo.Debugger.Debugger). In this build every
// switch reads as off; the setters only remember what they were given. Main thread only.
#include <cstdint>

namespace zt::boot {

class Debugger {
 public:
  static bool LuaDebugEnable() { return false; }
  static void SetLuaDebugEnable(bool value) { Store(_debugEnable, value); }
  static bool ConnectType() { return false; }
  static void SetConnectType(bool value) { Store(_debugConnect, value); }
  static bool HotReloadUIEnable() { return false; }
  static void SetHotReloadUIEnable(bool /*enable*/, bool /*persistent*/) {}

 private:
  static constexpr const char* kLuaDebugEnable = "LuaDebugEnable";
  static constexpr const char* kEmmyLuaConnect = "EmmyLuaConnect";
  static constexpr const char* kHotReloadUIEnable = "HotReloadUIEnable";

  // -1 until set, then 1 or 0.
  static void Store(std::int32_t& slot, bool value) {
    const std::int32_t stored = value ? 1 : 0;
    if (slot != stored) slot = stored;
  }

  static inline std::int32_t _debugEnable = -1;
  static inline std::int32_t _debugConnect = -1;
  static inline std::int32_t _debugHotReloadUIEnable = -1;
};

}  // namespace zt::boot
