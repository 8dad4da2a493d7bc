#pragma once
// The version check, as far as the boot needs it before the real check exists: CheckUpdate lets
// the game run at once (the "no update" answer), through the boot's GotoGame hook.
#include <string>

namespace zt::update {

class GameVersion {
 public:
  // The package identifier of the global edition: the boot skips the crash-reporter start for it
  // and the check decides later.
  static constexpr const char* GlobalPackageIdentifier = "com.zentharo.global";

  // The player's country for the check; set by the boot before every check.
  static std::string Country;

  // Starts the version check (recorded in the trace); here it enters the game directly.
  static void CheckUpdate();
  // Forgets that the funnel's begin and end steps were reported (recorded in the trace).
  static void ResetTrackState();
};

}  // namespace zt::update
