#pragma once
// The gate fixture with the update layer's hooks installed and its static state as in a new
// process: a package "version.txt" and a small "config.json" may be written by each test.
#include <optional>
#include <string>

#include "boot/hook_installers.hpp"
#include "logging/hooks.hpp"
#include "lua/hooks.hpp"
#include "platform/crash/crash_agent.hpp"
#include "platform/device/system_info.hpp"
#include "resources/hooks.hpp"
#include "sdk/gate_fixture.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/lua_bindings.hpp"
#include "update/check/game_version.hpp"
#include "update/check/gate_config.hpp"
#include "update/lua_bindings.hpp"
#include "update/versions/downloader_bindings.hpp"
#include "util/hooks.hpp"

namespace zt::testing {

class UpdateTest : public GateTest {
 protected:
  UpdateTest() {
    update::GateConfig::ResetForTests();
    update::GameVersion::Country.clear();
    savedLanguage_ = platform::SystemInfo::State().systemLanguage;
    platform::SystemInfo::State().systemLanguage = platform::SystemLanguage::English;
    // The lower layers' calls up reach the update layer as the boot wires them (the crash-reporter
    // set-up reads the version files); the agent starts new.
    boot::InstallLoggingHooks();
    boot::InstallResourcesHooks();
    boot::InstallSdkHooks();
    util::DeviceUtilHooks().sdkStage = [] { return sdk::InitSdk::Stage; };
    for (auto* registration :
         {&sdk::RegisterSdkBindings, &update::RegisterUpdateBindings, &update::RegisterDownloaderBindings})
      lua::Hooks().environmentSetup.emplace_back(registration);
    platform::Crash().Reset();
    // Reports go to the fixture's gate, whatever the configuration says.
    sdk::Hooks().gateUrl = [this] { return util::NullableText(gate.Url()); };
    platform::Trace().Clear();
  }
  ~UpdateTest() override {
    update::GateConfig::ResetForTests();
    update::GameVersion::Country.clear();
    platform::SystemInfo::State().systemLanguage = savedLanguage_;
    logging::RestoreDefaultHooks();
    resources::RestoreDefaultHooks();
    platform::Crash().Reset();
    lua::RestoreDefaultHooks();
    util::RestoreDefaultDeviceHooks();
  }

 private:
  platform::SystemLanguage savedLanguage_;
};

}  // namespace zt::testing
