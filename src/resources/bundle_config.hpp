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
  // The script-to-bundle map ("filetobundle"), filled by the script loader.
  static inline std::optional<std::map<std::string, std::string>> LuaFileMapCache;
};

}  // namespace zt::resources
