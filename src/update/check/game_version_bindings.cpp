/*
 * Publishes the version check to Lua in one chained binder expression: the properties map to
 * static members of GameVersion, two of them through getter lambdas, and the functions are bound
 * by address.
 */
#include "update/check/game_version_bindings.hpp"

#include <string>

#include "lua/kit.hpp"
#include "update/check/game_version.hpp"

namespace zt::update {

// The quoted names are what scripts see. Renaming a C++ member needs only its pointer changed
// here, while changing a quoted name breaks the scripts that use it. The state must be open when
// this runs.
void RegisterGameVersionBindings(lua_State* L) {
  using G = GameVersion;
  lua::ClassBinder<void>(L, "Zentharo", "GameVersion")
      // Getters only, so a script cannot overwrite them.
      .StaticProperty("IncrementalHotUpdateDir", [] { return std::string(G::IncrementalHotUpdateDir); })
      .StaticProperty("IsEnableIncrementalHotUpdate", [] { return G::IsEnableIncrementalHotUpdate; })
      .StaticProperty("LocalVersion", &G::LocalVersion)
      .StaticProperty("InAppVersion", &G::InAppVersion)
      .StaticProperty("RemoteVersion", &G::RemoteVersion)
      .StaticProperty("FormalServer", &G::FormalServer)
      .StaticProperty("PreReleaseVersion", &G::PreReleaseVersion)
      .StaticProperty("IsWhiteDevice", &G::IsWhiteDevice)
      .StaticProperty("UpdateType", &G::UpdateType)
      .StaticProperty("Country", &G::Country)
      .StaticProperty("GoogleDeviceCount", &G::GoogleDeviceCount)
      .StaticProperty("RuLine", &G::RuLine)
      .StaticProperty("IsFirstCheck", &G::IsFirstCheck)
      .StaticProperty("retryCount", &G::retryCount)
      .Static("CheckUpdate", &G::CheckUpdate)
      .Static("ResetTrackState", &G::ResetTrackState)
      .Static("IsWindows", &G::IsWindows)
      .Static("VersionHost", &G::VersionHost);
}

}  // namespace zt::update
