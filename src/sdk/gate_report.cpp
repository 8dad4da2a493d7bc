#include "sdk/gate_report.hpp"

#include <exception>

#include "net/network_manager.hpp"
#include "platform/core/log_console.hpp"
#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"

namespace zt::sdk {

void PostGameEvent(const std::string& json, const std::string& key) {
  net::NetworkManager* manager = net::NetworkManager::Instance.Get();
  if (!manager) {
    platform::Console().LogWarning("Report Event skipped, no network manager: " + key);
    return;
  }
  // A report never holds up or ends the start-up: one that cannot be sent (no gate address yet,
  // a configuration that does not read) is logged and dropped.
  try {
    std::string url = util::Shown(Hooks().gateUrl()) + std::string(InitSdk::kReportEventPath);
    // Fire and forget: the outcome changes nothing, the line is the same either way.
    manager->PostJson(
        url, json,
        [key](const std::string&, const std::string&) { platform::Console().Log("Report Event: " + key); },
        InitSdk::kReportTimeoutSeconds);
  } catch (const std::exception& e) {
    platform::Console().LogWarning("Report Event dropped: " + key + ": " + e.what());
  }
}

}  // namespace zt::sdk
