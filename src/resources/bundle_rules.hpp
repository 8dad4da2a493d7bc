#pragma once
// Packing rules and bundle names: which bundle holds an asset path. The runtime and the bundle
// builder both name bundles with these functions, so they always agree.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt::resources {

enum class BundlePackStrategy : std::int32_t {
  LastDir = 0,       // one bundle per directory that holds the file
  SubDirOrFile = 1,  // one per first subdirectory below the rule's directory; its files one each
  SingleFile = 2,    // one per file
};

std::string_view StrategyName(BundlePackStrategy strategy);

// One packing rule.
struct BundleSetting {
  std::string Dir;
  std::vector<std::string> Ignores;  // not set or read by any operation
  BundlePackStrategy Strategy = BundlePackStrategy::LastDir;
  std::string SingleNameStrip;  // kept from the rules file, read by no naming step
  bool UsedMD5Name = false;
  bool operator==(const BundleSetting&) const = default;
};

// The project directory every rule directory starts with, and its length.
inline constexpr std::string_view kBundleBaseDir = "Assets/BundleResources";

// The rule for paths that no rule matches. Its Dir keeps the capitals of kBundleBaseDir.
BundleSetting DefaultBundleSetting();

// One entry of the rules file.
struct BundleRuleItem {
  std::string Dir;
  BundlePackStrategy Strategy = BundlePackStrategy::LastDir;
  bool MD5 = false;
  std::string NameStrip;
  bool operator==(const BundleRuleItem&) const = default;
};

// The rules file: a JSON array of {"Dir", "Strategy" (number or name), "MD5", "NameStrip"}, "Dir"
// required. Sorted so that deeper directories come first; equal depths keep the file's order.
// Throws nlohmann::json's error for text that is not JSON, ResourceError for entries that do not
// fit.
std::vector<BundleRuleItem> ParseBundleRules(std::string_view json);
// The same rules as a rules file text.
std::string BundleRulesJson(const std::vector<BundleRuleItem>& items);

// The raw rules (one per item, in order).
std::vector<BundleSetting> RawBundleSettings(const std::vector<BundleRuleItem>& items);
// Dir without the base directory, lower-cased, leading "/" removed; "" for the base itself.
// ResourceError for a Dir shorter than the base directory.
std::vector<BundleSetting> NormaliseBundleSettings(const std::vector<BundleSetting>& raw);

// The first normalised rule whose Dir is "" or a folder of `lowerPath`; the default rule when
// none is.
BundleSetting ChooseBundleSetting(const std::vector<BundleSetting>& normalised, std::string_view lowerPath);

// The bundle name of an asset path before the manifest's hash is looked up.
std::string PlainBundleName(const std::vector<BundleSetting>& normalised, std::string_view assetPath);

// The name an asset is found under inside its bundle: file name without extension, lower-cased.
std::string AssetNameOf(std::string_view path);

// A manifest name "plain_hash" split at its last "_"; without one, or with it at index 0, the
// whole name with an empty hash.
std::string SplitBundleNameAndHash(std::string_view name, std::string& hash);

// ASCII lower case, as asset paths are compared.
std::string LowerPath(std::string_view path);

}  // namespace zt::resources
