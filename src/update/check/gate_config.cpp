/*
 * Answers questions about stage, server addresses and country from one parsed configuration
 * document. Queries go through LoadFromJson, which fills Stage and ins on the first call, then
 * look up the node of the current stage and turn values into text. UseNextHost and UseNextCDN only
 * move static counters and the selected entry; GateUrl and HotUpdateUrl turn that state into an
 * address when asked. A value that is absent travels as a null node and ends as a null text, so
 * lookups need no checks in between.
 */
#include "update/check/gate_config.hpp"

#include <optional>

#include "logging/log.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/web/url_host.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/package_stage.hpp"
#include "update/check/game_version.hpp"
#include "util/json_reading.hpp"
#include "util/text_decoding.hpp"

namespace zt::update {
namespace {

using Json = GateConfig::Json;
using util::NullableText;

// One static null node, so that Member can return a reference that stays valid when nothing was
// found.
const Json& NullNode() {
  static const Json null;
  return null;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A string comes back without quotes, other values as JSON text: the number 42 gives "42". JSON
// null and an absent key both end as nullopt.
NullableText AsText(const Json& node) {
  if (node.is_null()) return std::nullopt;
  if (node.is_string()) return node.get<std::string>();
  return node.dump();
}

// The result refers into `node`, so the document must outlive it. A node that is no object counts
// as lacking the key, which lets lookups be chained through a missing stage.
const Json& Member(const Json& node, std::string_view key) {
  if (!node.is_object()) return NullNode();
  auto it = node.find(key);
  return it == node.end() ? NullNode() : *it;
}

// A null entry becomes an empty text instead of being dropped, so the indexes used by the
// rotations match the positions in the configuration.
std::vector<std::string> Texts(const Json& node) {
  std::vector<std::string> texts;
  if (!node.is_array()) return texts;
  for (const auto& entry : node) texts.push_back(AsText(entry).value_or(std::string()));
  return texts;
}

Json ParseConfig() {
  const std::string name(GateConfig::ConfigFileName);
  if (!resources::KResourceModule::IsStreamingAssetsExists(name))
    throw GateConfigError("the package has no " + name);
  std::string text = util::DecodeTextWithByteOrderMark(resources::ResMgr::LoadInAppFileBytes(name));
  Json root;
  try {
    root = util::ParseJson(text);
  } catch (const util::JsonError& e) {
    throw GateConfigError(name + " is not valid JSON: " + e.what());
  }
  if (!root.is_object()) throw GateConfigError(name + " must hold a JSON object of stages");
  return root;
}

// On Russian devices of a production stage the stage's node takes the Ru* values in memory. A
// missing Ru* key keeps the main value, so a configuration without it cannot empty an address.
void ApplyRussianLine(Json& root, const std::string& stage) {
  auto node = root.find(stage);
  if (node == root.end() || !node->is_object()) return;
  static constexpr std::pair<const char*, const char*> kReplaced[] = {
      {"Gate", "RuGate"},
      {"Hotupdate", "RuHotupdate"},
      {"BackupGates", "RuBackupGates"},
      {"BackupHotupdates", "RuBackupHotupdates"},
  };
  // The values are copied over the main keys, so later readers ask for "Gate" or "Hotupdate"
  // without knowing about the Russian line.
  for (const auto& [key, ruKey] : kReplaced) {
    auto ru = node->find(ruKey);
    if (ru == node->end()) {
      // On the engine console: the logger drops warnings in production stages, the only ones here.
      platform::Console().LogWarning("GateConfig: " + stage + " has no " + ruKey + " for a Russian device; " +
                                     key + " stays");
      continue;
    }
    (*node)[key] = *ru;
  }
}

bool SystemLanguageIsRussian() {
  return platform::LanguageName(platform::SystemInfo::Language()) == "Russian";
}

// Throws std::invalid_argument both for a null address and for a text without a recognisable host.
std::string HostOf(const NullableText& url, std::string_view what) {
  std::optional<std::string> host = url ? platform::UrlHost(*url) : std::nullopt;
  if (!host) throw std::invalid_argument(std::string(what) + ": not a URL: \"" + util::Shown(url) + "\"");
  return *host;
}

}  // namespace

const Json& GateConfig::LoadFromJson() {
  // ins doubles as the loaded mark and is assigned last: if ParseConfig throws, it stays empty and
  // the next call tries again. Stage must be settled first, because it selects the node that
  // ApplyRussianLine changes.
  if (!ins) {
    if (auto stage = sdk::ReadPackagedStage()) Stage = *stage;
    Json root = ParseConfig();
    if (Contains(Stage, "Production") && SystemLanguageIsRussian()) ApplyRussianLine(root, Stage);
    ins = std::move(root);
  }
  return *ins;
}

// Loads first, since Stage still holds its default "Develop" before that.
std::string GateConfig::GetStage() {
  LoadFromJson();
  return Stage;
}

const Json& GateConfig::Config() {
  const Json& root = LoadFromJson();  // may change Stage
  return Member(root, Stage);
}

NullableText GateConfig::GetValue(std::string_view key) {
  return AsText(Member(Config(), key));
}

NullableText GateConfig::RawGet(std::string_view key) {
  return AsText(Member(LoadFromJson(), key));
}

std::vector<std::string> GateConfig::Hosts() {
  return Texts(Member(Config(), "BackupGates"));
}

// Splits at colons and accepts exactly three parts; the third is required but not used. "h:443:x"
// gives an https address for h:443, "h:8080:x" an http one for h:8080, and "h:443" an empty text.
std::string GateConfig::ParseBackupGate(std::string_view entry) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t colon = entry.find(':', start);
    parts.push_back(
        entry.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() != 3) return {};
  std::string hostAndPort = std::string(parts[0]) + ":" + std::string(parts[1]);
  return (parts[1] == "443" ? "https://" : "http://") + hostAndPort;
}

NullableText GateConfig::GateUrl() {
  // A backup entry that does not parse falls through to the main gate.
  if (IsUseBackup()) {
    std::string backup = ParseBackupGate(backupGate);
    if (!backup.empty()) return backup;
  }
  return GetValue("Gate");
}

std::string GateConfig::GateHost() {
  return HostOf(GateUrl(), "GateHost");
}

std::string GateConfig::DefaultGateHost() {
  return HostOf(GetValue("Gate"), "DefaultGateHost");
}

// Position 0 is the main gate and position p is backup entry p - 1. With three backups and a cycle
// of 4, successive calls select entries 0, 1, 2 and then the main gate; with a cycle of 3 they
// select entries 0, 1 and then the main gate.
void GateConfig::UseNextHost() {
  if (!IsProduction()) return;
  const auto n = static_cast<std::int64_t>(Hosts().size());
  // Only the exact "Production" stage leaves the last backup gate out, outside China.
  std::int64_t cycle = n + 1;
  if (GetStage() == "Production" && GameVersion::Country != "CN") cycle = n;
  backupGateIdx += 1;
  // A cycle of length 0 (no backup gates) keeps the main gate.
  std::int64_t position = cycle > 0 ? backupGateIdx % cycle : 0;
  if (position == 0) {
    backupGate.clear();
    useBackup = false;
  } else {
    useBackup = true;
    backupGate = Hosts()[static_cast<std::size_t>(position - 1)];
  }
  platform::Console().Log("UseNextHost result: " + util::Shown(GateUrl()));
}

void GateConfig::UseNextCDN() {
  if (IsProduction()) backupCDNIdx += 1;
}

NullableText GateConfig::HotUpdateUrl() {
  if (IsProduction() && backupCDNIdx > 0) {
    std::vector<std::string> backups = Texts(Member(Config(), "BackupHotupdates"));
    // No backup hosts at all: the main host, never a modulo by zero.
    if (!backups.empty()) {
      // With three backups, counter 1 selects entry 1, counter 2 entry 2 and counter 3 wraps to
      // entry 0. An empty entry falls through to the main host.
      const std::string& host = backups[static_cast<std::size_t>(backupCDNIdx) % backups.size()];
      if (!host.empty()) return host;
    }
  }
  return GetValue("Hotupdate");
}

// A white device gets the white host even when that is null; there is no fallback to HotUpdateUrl.
NullableText GateConfig::VersionHostFor(bool isWhiteDevice) {
  if (IsProduction() && isWhiteDevice) return WhiteHotupdateUrl();
  return HotUpdateUrl();
}

bool GateConfig::IsDev() {
  return GetStage() == "Develop";
}

// A substring test, so longer stage names that contain "Production" count too.
bool GateConfig::IsProduction() {
  return Contains(GetStage(), "Production");
}

bool GateConfig::IsRelease() {
  return Contains(GetStage(), "Release");
}

bool GateConfig::IsGoogleRelease() {
  return Contains(GetStage(), "ReleaseGoogle");
}

bool GateConfig::IsUseBackup() {
  return IsProduction() && useBackup;
}

// An empty stored text counts as not remembered, so after an empty SDK answer the next call asks
// the SDK again.
std::string GateConfig::GetCountry() {
  std::string stored = platform::PlayerPrefs::GetString(countryKey);
  if (!stored.empty()) return stored;
  std::string country = sdk::InitSdk::GetCountry();
  platform::PlayerPrefs::SetString(countryKey, country);
  return country;
}

void GateConfig::SetCountry(const NullableText& country) {
  platform::PlayerPrefs::SetString(countryKey, util::Shown(country));
}

void GateConfig::CleanCountryInfo() {
  GameVersion::Country.clear();
}

bool GateConfig::IsRussianProduction() {
  return IsProduction() && SystemLanguageIsRussian();
}

std::string GateConfig::RuLine() {
  std::string line = util::Shown(GateUrl());
  // Whatever the scheme ("https://" or the "http://" of a backup gate), only the host and port stay.
  if (std::size_t scheme = line.find("://"); scheme != std::string::npos) line.erase(0, scheme + 3);
  bool fast = false;
  // An empty fragment is skipped because it would be found in any text and make each line fast.
  for (const auto& fragment : ruLineFastHosts) fast = fast || (!fragment.empty() && Contains(line, fragment));
  line += fast ? ":4000" : ":9300";
  logging::Log::Warning("GateUrl: {0}", line);
  return line;
}

// Clearing ins makes the next query read the packaged files again. The remembered country and
// ruLineFastHosts are left alone.
void GateConfig::ResetForTests() {
  Stage = "Develop";
  ins.reset();
  useBackup = false;
  backupGateIdx = 0;
  backupCDNIdx = 0;
  backupGate.clear();
  buildStage = "Develop";
}

}  // namespace zt::update
