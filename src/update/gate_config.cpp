/*
 * Answers questions about the build stage from a value loaded on first use, and keeps the country
 * in PlayerPrefs.
 */
#include "update/gate_config.hpp"

#include "logging/hooks.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/player_prefs.hpp"

namespace zt::update {
namespace {
bool stageLoaded = false;
}  // namespace

std::string GateConfig::Stage = "Develop";

std::string GateConfig::GetStage() {
  // A separate flag is needed because Stage starts out non-empty. A value assigned to Stage before
  // the first GetStage is overwritten here; a later one stays.
  if (!stageLoaded) {
    Stage = logging::ReadPackagedStage();
    stageLoaded = true;
  }
  return Stage;
}

bool GateConfig::IsProduction() {
  // A case-sensitive substring match, so a longer stage name containing the word counts too.
  return GetStage().find("Production") != std::string::npos;
}

bool GateConfig::IsDev() {
  return GetStage() == "Develop";
}

std::string GateConfig::GetCountry() {
  std::string country = platform::PlayerPrefs::GetString(countryKey);
  platform::Trace().Record("update", "GateConfig.GetCountry", country);
  return country;
}

void GateConfig::SetCountry(const std::string& country) {
  platform::PlayerPrefs::SetString(countryKey, country);
}

}  // namespace zt::update
