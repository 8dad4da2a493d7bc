#pragma once
// The packing rules as the content ships them (the text asset "bundle" of the "confs" bundle;
// in the editor the file confPath) and their caches. Reset() empties the caches, so the next
// naming call reads the rules of newly installed content.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/bundle_rules.hpp"

namespace zt::resources {

class BundleEditor {
 public:
  static constexpr std::string_view confPath = "Assets/BundleResources/confs/bundle.txt";

  // The parsed and sorted rules, read once. ResourceError when the "confs" bundle or its "bundle"
  // asset is missing; the JSON reader's error for text that is not JSON. Nothing is kept then.
  static const std::vector<BundleRuleItem>& GetConf();

  static inline std::optional<std::vector<BundleRuleItem>> result;
};

class BundleConfig {
 public:
  static constexpr std::string_view BaseDir = kBundleBaseDir;
  static BundleSetting Default() { return DefaultBundleSetting(); }

  // The raw rules; cached, and built anew on every call in the editor.
  static const std::vector<BundleSetting>& Packs();
  static void Reset();

  static inline std::optional<std::vector<BundleSetting>> cachedPacks;
  // The script map: lower-case script path with ".lua" -> path whose first "/"-separated segment
  // names the script bundle "ldt/<segment>". Read from the "filetobundle" text asset of the
  // "confs" bundle on first use and kept until Reset. ResourceError when the "confs" bundle or
  // its "filetobundle" asset is missing, or when an entry is not text; the JSON reader's error
  // for text that is not JSON. Nothing is kept then.
  static const std::map<std::string, std::string>& LuaFileMap();
  static inline std::optional<std::map<std::string, std::string>> LuaFileMapCache;
};

}  // namespace zt::resources
