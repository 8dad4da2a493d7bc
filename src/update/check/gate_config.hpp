#pragma once
// GateConfig: the build stage (packaged "stage", read once), the per-stage server configuration
// (packaged "config.json", read once and never reloaded), the gate in use (the main gate or a
// backup gate rotated after failures), the hot-update host (main, rotated backup or the white
// host) and the player's country remembered in the player settings. Every part of the framework
// that needs a server address, a store link, an SDK game id or a stage test asks it. Static state
// for the whole process: a game restart continues the rotations where they stood. Main thread.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/nullable_text.hpp"

namespace zt::update {

// A package without "config.json", or one that is not a JSON object.
class GateConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GateConfig {
 public:
  using Json = nlohmann::ordered_json;
  using NullableText = util::NullableText;

  static constexpr std::string_view StageFileName = "stage";
  static constexpr std::string_view ConfigFileName = "config.json";
  static constexpr std::string_view countryKey = "__my_country";

  // The build stage: "Develop" until the first load replaces it by the packaged "stage" file.
  static inline std::string Stage = "Develop";
  // The parsed "config.json"; set by the first load.
  static inline std::optional<Json> ins;
  static inline bool useBackup = false;
  // Rotation counters of the gate and of the hot-update host; they only grow.
  static inline std::int32_t backupGateIdx = 0;
  static inline std::int32_t backupCDNIdx = 0;
  // The selected "BackupGates" entry as written in the configuration.
  static inline std::string backupGate;
  // A stage text kept for the scripts; nothing in the framework reads it.
  static inline std::string buildStage = "Develop";
  // Host-name fragments whose Russian line uses port 4000 (others use 9300): build settings.
  static inline std::vector<std::string> ruLineFastHosts = {"ru-gate", "gate-ru", "rugate"};

  // Loads the stage and the configuration on the first call; the root on every call. Throws
  // GateConfigError for a missing or broken "config.json".
  static const Json& LoadFromJson();
  static std::string GetStage();
  // root[Stage], the settings of the current stage (null when the stage has none).
  static const Json& Config();
  // The current stage's value for `key` as text (a non-text value as its JSON text); null when
  // absent.
  static NullableText GetValue(std::string_view key);
  // The root's value for `key` as text.
  static NullableText RawGet(std::string_view key);
  // The entries of "BackupGates", in order.
  static std::vector<std::string> Hosts();
  static NullableText ExamineGateUrl() { return GetValue("ExamineGate"); }
  static NullableText GameID_Android() { return GetValue("GameID_Android"); }
  static NullableText GameID_iOS() { return GetValue("GameID_iOS"); }
  static NullableText WhiteHotupdateUrl() { return GetValue("WhiteHotupdate"); }

  // The gate base URL in use: the selected backup gate while one is in use, else "Gate".
  static NullableText GateUrl();
  // Host parts of GateUrl() and of "Gate"; std::invalid_argument for a text that is no URL.
  static std::string GateHost();
  static std::string DefaultGateHost();
  static std::string GetBackupHost() { return backupGate; }
  // Next gate, in a production stage only.
  static void UseNextHost();
  // Next hot-update host, in a production stage only.
  static void UseNextCDN();
  // The hot-update host in use: the rotated backup host, or "Hotupdate" before the first
  // rotation and when the selected entry is missing or empty.
  static NullableText HotUpdateUrl();
  // The host of the hot-update downloads (GameVersion.VersionHost): the white host for a white
  // device in a production stage (never rotated), else HotUpdateUrl().
  static NullableText VersionHostFor(bool isWhiteDevice);

  static std::string BuildStage() { return buildStage; }
  static void SetBuildStage(std::string stage) { buildStage = std::move(stage); }

  static bool IsDev();            // the stage is "Develop"
  static bool IsProduction();     // the stage contains "Production"
  static bool IsRelease();        // ... "Release"
  static bool IsGoogleRelease();  // ... "ReleaseGoogle"
  static bool IsUseBackup();      // production and a backup gate in use

  // The country remembered under "__my_country"; when none is, the SDK's answer, remembered
  // (also when empty).
  static std::string GetCountry();
  static void SetCountry(const NullableText& country);
  // Clears the version check's country; the remembered setting stays.
  static void CleanCountryInfo();

  // A production stage on a device whose system language is Russian.
  static bool IsRussianProduction();
  // The Russian line: the gate address without its scheme, with ":4000" for the fast hosts and
  // ":9300" otherwise; logged as the warning "GateUrl: {0}".
  static std::string RuLine();

  // Back to the state of a new process (tests).
  static void ResetForTests();

 private:
  static std::string ParseBackupGate(std::string_view entry);
};

}  // namespace zt::update
