#pragma once
// The gate configuration, as far as the boot needs it: the build stage and the player's country.
// The stage is read once from the packaged "stage" file ("Develop" without one); the country is
// the one remembered in the player settings.
#include <string>

namespace zt::update {

class GateConfig {
 public:
  static constexpr const char* StageFileName = "stage";
  static constexpr const char* countryKey = "__my_country";

  // The build stage; loaded at the first GetStage and writable afterwards.
  static std::string Stage;

  static std::string GetStage();
  static bool IsProduction();  // the stage contains "Production"
  static bool IsDev();         // the stage is "Develop"
  // The remembered country, or "" (recorded in the trace).
  static std::string GetCountry();
  static void SetCountry(const std::string& country);
};

}  // namespace zt::update
