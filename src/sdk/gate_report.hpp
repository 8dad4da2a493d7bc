#pragma once
// Posting a game-event record to the gate's report endpoint.
#include <string>

namespace zt::sdk {

// POSTs `json` to GateConfig.GateUrl() + "/auth/reportevent" with the report time-out through the
// network manager; its answer and error are ignored and "Report Event: <key>" is logged when it
// ends. Without a network manager the report is skipped with a warning; one that cannot be sent
// (no gate address) is dropped with a warning. Never throws.
void PostGameEvent(const std::string& json, const std::string& key);

}  // namespace zt::sdk
