#include "resources/bundle_rules.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/manifest.hpp"
#include "resources/errors.hpp"
#include "util/bundle_offset.hpp"
#include "util/json_reading.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

using nlohmann::json;

// Indexed by the enum's numeric value, so the order must follow BundlePackStrategy.
constexpr std::string_view kStrategyNames[] = {"LastDir", "SubDirOrFile", "SingleFile"};

BundlePackStrategy StrategyFrom(const json& value, std::size_t index) {
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number >= 0 && number <= 2) return static_cast<BundlePackStrategy>(number);
  } else if (value.is_string()) {
    const auto& name = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < std::size(kStrategyNames); ++i)
      if (name == kStrategyNames[i]) return static_cast<BundlePackStrategy>(i);
  }
  throw ResourceError("bundle rule " + std::to_string(index) + ": Strategy " + util::DescribeJson(value) +
                      " is not LastDir (0), SubDirOrFile (1) or SingleFile (2)");
}

// Depth is the number of slashes plus one: "Assets/BundleResources/ui" gives 3. A trailing slash
// counts as one more level.
std::size_t Segments(std::string_view dir) {
  return static_cast<std::size_t>(std::count(dir.begin(), dir.end(), '/')) + 1;
}

std::string_view TrimStart(std::string_view text, char c) {
  while (!text.empty() && text.front() == c) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text, char c) {
  text = TrimStart(text, c);
  while (!text.empty() && text.back() == c) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view StrategyName(BundlePackStrategy strategy) {
  // A negative value becomes a huge index here, so the one upper bound check covers both ends.
  auto index = static_cast<std::size_t>(strategy);
  return index < std::size(kStrategyNames) ? kStrategyNames[index] : "Unknown";
}

BundleSetting DefaultBundleSetting() {
  BundleSetting setting;
  setting.Dir = std::string(kBundleBaseDir);
  setting.Strategy = BundlePackStrategy::LastDir;
  setting.UsedMD5Name = true;
  return setting;
}

std::vector<BundleRuleItem> ParseBundleRules(std::string_view text) {
  const json document = util::ParseJson(text);
  if (!document.is_array()) throw ResourceError("the bundle rules are not a JSON array");
  std::vector<BundleRuleItem> items;
  for (std::size_t i = 0; i < document.size(); ++i) {
    const json& entry = document[i];
    if (!entry.is_object()) throw ResourceError("bundle rule " + std::to_string(i) + " is not an object");
    BundleRuleItem item;
    auto dir = entry.find("Dir");
    if (dir == entry.end() || !dir->is_string())
      throw ResourceError("bundle rule " + std::to_string(i) + " has no Dir");
    item.Dir = dir->get<std::string>();
    if (auto s = entry.find("Strategy"); s != entry.end() && !s->is_null())
      item.Strategy = StrategyFrom(*s, i);
    if (auto m = entry.find("MD5"); m != entry.end() && !m->is_null()) {
      if (!m->is_boolean())
        throw ResourceError("bundle rule " + std::to_string(i) + ": MD5 is not a boolean");
      item.MD5 = m->get<bool>();
    }
    if (auto n = entry.find("NameStrip"); n != entry.end() && !n->is_null()) {
      if (!n->is_string())
        throw ResourceError("bundle rule " + std::to_string(i) + ": NameStrip is not a text");
      item.NameStrip = n->get<std::string>();
    }
    items.push_back(std::move(item));
  }
  std::stable_sort(items.begin(), items.end(), [](const BundleRuleItem& a, const BundleRuleItem& b) {
    return Segments(a.Dir) > Segments(b.Dir);
  });
  return items;
}

// Writes Strategy as its number, which StrategyFrom reads back. Items appear in the order given,
// without sorting.
std::string BundleRulesJson(const std::vector<BundleRuleItem>& items) {
  json document = json::array();
  for (const auto& item : items)
    document.push_back({{"Dir", item.Dir},
                        {"Strategy", static_cast<int>(item.Strategy)},
                        {"MD5", item.MD5},
                        {"NameStrip", item.NameStrip}});
  return document.dump(2);
}

std::vector<BundleSetting> RawBundleSettings(const std::vector<BundleRuleItem>& items) {
  std::vector<BundleSetting> raw;
  raw.reserve(items.size());
  for (const auto& item : items) {
    BundleSetting setting;
    setting.Dir = item.Dir;
    setting.Strategy = item.Strategy;
    setting.UsedMD5Name = item.MD5;
    setting.SingleNameStrip = item.NameStrip;
    raw.push_back(std::move(setting));
  }
  return raw;
}

std::vector<BundleSetting> NormaliseBundleSettings(const std::vector<BundleSetting>& raw) {
  std::vector<BundleSetting> normalised;
  normalised.reserve(raw.size());
  for (const auto& rule : raw) {
    if (rule.Dir.size() < kBundleBaseDir.size())
      throw ResourceError("bundle rule directory \"" + rule.Dir + "\" is shorter than " +
                          std::string(kBundleBaseDir));
    BundleSetting setting;
    // "Assets/BundleResources/UI/Icons" loses its first 22 characters, leaving "/UI/Icons", and
    // becomes "ui/icons". TrimStart returns a view into LowerPath's temporary, so it has to be
    // copied to a string within this same expression.
    setting.Dir =
        std::string(TrimStart(LowerPath(std::string_view(rule.Dir).substr(kBundleBaseDir.size())), '/'));
    setting.Strategy = rule.Strategy;
    setting.UsedMD5Name = rule.UsedMD5Name;
    normalised.push_back(std::move(setting));
  }
  return normalised;
}

BundleSetting ChooseBundleSetting(const std::vector<BundleSetting>& normalised, std::string_view lowerPath) {
  for (const auto& rule : normalised) {
    // An empty Dir matches every path, so rules placed after it are never reached.
    if (rule.Dir.empty()) return rule;
    // The slash test makes Dir a whole folder: "ui" matches "ui/a.png" but not "uifx/a.png". The
    // size test comes first and keeps the index in range.
    if (lowerPath.size() > rule.Dir.size() && lowerPath.starts_with(rule.Dir) &&
        lowerPath[rule.Dir.size()] == '/')
      return rule;
  }
  return DefaultBundleSetting();
}

std::string PlainBundleName(const std::vector<BundleSetting>& normalised, std::string_view assetPath) {
  std::string p = LowerPath(assetPath);
  const BundleSetting rule = ChooseBundleSetting(normalised, p);
  switch (rule.Strategy) {
    case BundlePackStrategy::LastDir: {
      auto slash = p.rfind('/');
      // "ui/icons/a.png" becomes "ui/icons". A path whose only slash is at index 0, such as
      // "/a.png", stays whole instead of becoming empty.
      if (slash != std::string::npos && slash >= 1) p.resize(slash);
      break;
    }
    case BundlePackStrategy::SubDirOrFile: {
      // With Dir "ui", "ui/shop/a.png" leaves "/shop/a.png" and yields "shop", while "ui/a.png"
      // leaves "/a.png" and stays a file of its own. The search starts at 1 to step over that
      // leading slash.
      std::string rest = p.substr(std::min(rule.Dir.size(), p.size()));
      if (rest.find('/', 1) != std::string::npos) {
        std::string_view first = TrimStart(rest, '/');
        p = LowerPath(first.substr(0, first.find('/')));
      } else {
        p = rest;
      }
      break;
    }
    case BundlePackStrategy::SingleFile:
      break;
  }
  // Must precede MD5Path, whose input would otherwise differ by a leading slash. A path of slashes
  // alone becomes empty.
  p.erase(0, p.find_first_not_of('/'));
  if (rule.UsedMD5Name) p = util::Util::MD5Path(p);
  const std::string_view d = Trim(rule.Dir, '/');
  // The directory is added after MD5Path, so it stays readable in the name. LastDir and SingleFile
  // leave it in p as well: Dir "ui" without MD5 turns "ui/icons/a.png" into "ui/ui/icons".
  return d.empty() ? p : std::string(d) + "/" + p;
}

std::string AssetNameOf(std::string_view path) {
  return LowerPath(util::FileNameWithoutExtension(path));
}

std::string SplitBundleNameAndHash(std::string_view name, std::string& hash) {
  auto underscore = name.rfind('_');
  if (underscore == std::string_view::npos || underscore == 0) {
    hash.clear();
    return std::string(name);
  }
  // "ui/shop_icons_ab12" gives "ui/shop_icons" and "ab12". The hash is written before name is read
  // again, so name must not be a view into that same string.
  hash = std::string(name.substr(underscore + 1));
  return std::string(name.substr(0, underscore));
}

std::string LowerPath(std::string_view path) {
  return platform::AsciiLower(path);
}

}  // namespace zt::resources
