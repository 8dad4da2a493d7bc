#pragma once
// The gate fixture with the update layer's hooks installed and its static state as in a new
// process: a package "version.txt" and a small "config.json" may be written by each test.
#include <optional>
#include <string>

#include "logging/hooks.hpp"
#include "lua/hooks.hpp"
#include "platform/crash/crash_agent.hpp"
#include "platform/device/system_info.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/gate_fixture.hpp"
#include "update/game_version.hpp"
#include "update/gate_config.hpp"
#include "update/hooks_install.hpp"
#include "util/bytes.hpp"
#include "util/hooks.hpp"

namespace zt::testing {

class UpdateTest : public GateTest {
 protected:
  UpdateTest() {
    update::GateConfig::ResetForTests();
    update::GameVersion::Country.clear();
    savedLanguage_ = platform::SystemInfo::State().systemLanguage;
    platform::SystemInfo::State().systemLanguage = platform::SystemLanguage::English;
    update::InstallHooks();
    // The crash-reporter set-up reads the version files as boot has it do; the agent starts new.
    platform::Crash().Reset();
    logging::Hooks().loadFileBytes = [](const std::string& relPath, bool containDocFiles) {
      std::optional<util::Bytes> bytes = resources::ResMgr::LoadFileBytes(relPath, containDocFiles);
      return bytes ? std::optional<std::string>(util::ToText(*bytes)) : std::nullopt;
    };
    logging::Hooks().loadInAppFileBytes = [](const std::string& relPath) {
      return util::ToText(resources::ResMgr::LoadInAppFileBytes(relPath));
    };
    // Reports go to the fixture's gate, whatever the configuration says.
    sdk::Hooks().gateUrl = [this] { return sdk::NullableText(gate.Url()); };
    platform::Trace().Clear();
  }
  ~UpdateTest() override {
    update::GateConfig::ResetForTests();
    update::GameVersion::Country.clear();
    platform::SystemInfo::State().systemLanguage = savedLanguage_;
    logging::RestoreDefaultHooks();
    platform::Crash().Reset();
    lua::RestoreDefaultHooks();
    util::RestoreDefaultDeviceHooks();
  }

 private:
  platform::SystemLanguage savedLanguage_;
};

}  // namespace zt::testing
