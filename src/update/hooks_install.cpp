/*
 * Connects the lower layers to the update subsystem by filling their hook tables with small
 * forwarding lambdas and by adding script registrars to the Lua environment setup list. Running it
 * again is harmless to both: hook assignments replace the previous ones, and registrars already in
 * the list are skipped.
 */
#include "update/hooks_install.hpp"

#include <algorithm>

#include "logging/hooks.hpp"
#include "lua/hooks.hpp"
#include "resources/hooks.hpp"
#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/lua_bindings.hpp"
#include "update/downloader_bindings.hpp"
#include "update/gate_config.hpp"
#include "update/loss_track.hpp"
#include "update/lua_bindings.hpp"
#include "update/version.hpp"
#include "update/version_files.hpp"
#include "util/hooks.hpp"

namespace zt::update {
namespace {

using Registrar = void (*)(lua_State*);

void AddEnvironmentSetup(Registrar registrar) {
  auto& setup = lua::Hooks().environmentSetup;
  bool present = std::any_of(setup.begin(), setup.end(), [&](const auto& fn) {
    // std::function objects cannot be compared with each other, so the stored function pointer is
    // taken out and compared. target returns null for an entry holding another kind of callable,
    // such as a lambda, and that entry counts as different.
    const Registrar* target = fn.template target<Registrar>();
    return target && *target == registrar;
  });
  if (!present) setup.push_back(registrar);
}

}  // namespace

void InstallHooks() {
  // The lambda asks for the stage at the time of the call, so a later change to GateConfig::Stage
  // is seen by the logger.
  logging::Hooks().stage = [] { return GateConfig::GetStage(); };

  auto& resources = resources::Hooks();
  resources.getLocalVersion = [] { return Version::GetLocalVersion()->String; };
  resources.cleanHotUpdateStatus = [] { VersionFiles::CleanHotUpdateStatus(); };
  resources.lossTrackAddEvent = [](const std::string& category, const std::string& stepId,
                                   const std::string& stepValue) {
    LossTrack::AddEvent(category, stepId, stepValue);
  };
  resources.dropDocumentVersionEntry = [](const std::string& relPath) {
    VersionFiles::DropLocalVersionListEntry(relPath);
  };

  util::DeviceUtilHooks().sdkStage = [] { return sdk::InitSdk::Stage; };

  auto& sdkHooks = sdk::Hooks();
  sdkHooks.gateStage = [] { return GateConfig::GetStage(); };
  sdkHooks.gameIdAndroid = [] { return GateConfig::GameID_Android(); };
  sdkHooks.country = [] { return GateConfig::GetCountry(); };
  sdkHooks.gateUrl = [] { return GateConfig::GateUrl(); };

  // Registrars are appended behind entries already present, in this order.
  AddEnvironmentSetup(&sdk::RegisterSdkBindings);
  AddEnvironmentSetup(&RegisterUpdateBindings);
  AddEnvironmentSetup(&RegisterDownloaderBindings);
}

}  // namespace zt::update
