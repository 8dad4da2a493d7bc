/*
 * Turns rule text into bundle names and checks the result. ParseBundleRules validates and orders
 * the JSON rules, RawBundleSettings converts them and NormaliseBundleSettings reduces their
 * directories to lower-case paths below the resource root. PlainBundleName then names an asset
 * path by the rule that covers it, or by a default rule. The order set while parsing decides which
 * of several covering rules wins. Further tests take a hash off a bundle name and shorten a file
 * path to an asset name.
 */
#include "resources/bundle_rules.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "resources/errors.hpp"
#include "util/json_reading.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

std::string Md5(const std::string& text) {
  return util::Util::md5(text);
}

// Runs the whole chain from text to normalised settings, so the naming tests depend on parsing and
// ordering as well.
std::vector<BundleSetting> Rules(const std::string& json) {
  return NormaliseBundleSettings(RawBundleSettings(ParseBundleRules(json)));
}

TEST(BundleNameTest, StrategiesForARuleOnUi) {
  struct Case {
    std::string strategy;
    bool md5;
    std::string path, bundle;
  };
  // Strategy 0 puts the rule's directory before the asset's folder: "ui" and "ui/main" give
  // "ui/ui/main". Strategy 1 stops at the first level below the rule, so ui/main/deep/x.png gives
  // "ui/main". Strategy 2 keeps the whole path with its extension. With MD5 the part after the
  // rule's directory is hashed and the directory stays readable.
  const Case cases[] = {
      {"0", false, "UI/Main/Bg.png", "ui/ui/main"},
      {"0", true, "ui/main/bg.png", "ui/" + Md5("ui/main")},
      {"1", false, "ui/main/bg.png", "ui/main"},
      {"1", false, "ui/bg.png", "ui/bg.png"},
      {"1", false, "ui/main/deep/x.png", "ui/main"},
      {"2", false, "ui/main/bg.png", "ui/ui/main/bg.png"},
      {"2", true, "ui/main/bg.png", "ui/" + Md5("ui/main/bg.png")},
      {"\"SubDirOrFile\"", false, "Ui/Main/BG.png", "ui/main"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strategy + " " + c.path);
    // The strategy is pasted in as raw JSON, which is why the case that uses a name carries its
    // own quotes.
    auto rules = Rules(R"([{"Dir": "Assets/BundleResources/ui", "Strategy": )" + c.strategy + R"(, "MD5": )" +
                       (c.md5 ? "true" : "false") + "}]");
    EXPECT_EQ(PlainBundleName(rules, c.path), c.bundle);
  }
}

TEST(BundleNameTest, DefaultRuleKeepsTheBaseDirectoryWithItsCapitals) {
  auto rules = Rules(R"([{"Dir": "Assets/BundleResources/ui", "Strategy": 0, "MD5": false}])");
  // No rule covers fx, so the default one applies: it hashes the lower-case folder but leaves its
  // own directory prefix as written.
  EXPECT_EQ(PlainBundleName(rules, "fx/hit/a.mat"), "Assets/BundleResources/" + Md5("fx/hit"));
  EXPECT_EQ(ChooseBundleSetting(rules, "fx/hit/a.mat"), DefaultBundleSetting());
  // "uix" is not below "ui".
  EXPECT_EQ(PlainBundleName(rules, "uix/a.png"), "Assets/BundleResources/" + Md5("uix"));
  // LastDir on a path without a folder keeps the whole path.
  EXPECT_EQ(PlainBundleName(rules, "a.png"), "Assets/BundleResources/" + Md5("a.png"));
  // A leading slash is dropped before hashing, so this gives the same name as "a.png".
  EXPECT_EQ(PlainBundleName(rules, "/a.png"), "Assets/BundleResources/" + Md5("a.png"));
}

TEST(BundleNameTest, DeeperRulesComeFirstWhateverTheFileOrder) {
  // The first rule covers everything. Were it tried first, as the file has it, the two deeper
  // rules would never be reached.
  auto rules = Rules(R"([
    {"Dir": "Assets/BundleResources", "Strategy": 2, "MD5": false},
    {"Dir": "Assets/BundleResources/ui", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/ui/battle", "Strategy": 1, "MD5": false}
  ])");
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[0].Dir, "ui/battle");
  // A rule on the resource root itself is left with an empty directory, and names made by it get
  // no prefix and no leading slash.
  EXPECT_EQ(rules[2].Dir, "");
  EXPECT_EQ(PlainBundleName(rules, "ui/battle/boss/x.png"), "ui/battle/boss");
  EXPECT_EQ(PlainBundleName(rules, "ui/main/x.png"), "ui/ui/main");
  EXPECT_EQ(PlainBundleName(rules, "fx/a.mat"), "fx/a.mat");  // the catch-all, directory ""
}

TEST(BundleNameTest, EqualDepthsKeepTheFileOrder) {
  auto items = ParseBundleRules(R"([
    {"Dir": "Assets/BundleResources/b", "Strategy": 0},
    {"Dir": "Assets/BundleResources/a/x", "Strategy": 0},
    {"Dir": "Assets/BundleResources/a", "Strategy": 0}
  ])");
  ASSERT_EQ(items.size(), 3u);
  // Depth counts folders, not letters: a/x is one level deeper and moves to the front, while b and
  // a are equally deep and stay in file order instead of being sorted by name.
  EXPECT_EQ(items[0].Dir, "Assets/BundleResources/a/x");
  EXPECT_EQ(items[1].Dir, "Assets/BundleResources/b");
  EXPECT_EQ(items[2].Dir, "Assets/BundleResources/a");
}

TEST(BundleRulesTest, RawRulesKeepNameStripNormalisedOnesDoNot) {
  auto raw = RawBundleSettings(ParseBundleRules(
      R"([{"Dir": "Assets/BundleResources//UI/Main", "Strategy": "SingleFile", "MD5": true, "NameStrip": "x_"}])"));
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].SingleNameStrip, "x_");
  EXPECT_TRUE(raw[0].UsedMD5Name);
  auto normalised = NormaliseBundleSettings(raw);
  // The doubled slash and the capitals are gone after normalising; otherwise the rule would not
  // match lower-case asset paths.
  EXPECT_EQ(normalised[0].Dir, "ui/main");
  EXPECT_EQ(normalised[0].Strategy, BundlePackStrategy::SingleFile);
  EXPECT_EQ(normalised[0].SingleNameStrip, "");
}

TEST(BundleRulesTest, BadRules) {
  EXPECT_THROW(ParseBundleRules("[{\"Dir\": "), util::JsonError);
  // The brackets are balanced, so this is refused for its depth of 100000 and not for its syntax.
  // It must end in an exception and not in an exhausted stack.
  EXPECT_THROW(ParseBundleRules(std::string(100000, '[') + std::string(100000, ']')), util::JsonError);
  // These are well-formed JSON with the wrong shape or values, so they raise ResourceError where
  // broken JSON raises JsonError. Names of strategies are case-sensitive: "lastdir" is refused.
  const std::string invalid[] = {
      R"({"Dir": "Assets/BundleResources"})",  // not an array
      R"([{"Strategy": 0}])",                  // no Dir
      R"([{"Dir": 5}])",
      R"([{"Dir": "Assets/BundleResources/ui", "Strategy": 3}])",
      R"([{"Dir": "Assets/BundleResources/ui", "Strategy": "lastdir"}])",
      R"([{"Dir": "Assets/BundleResources/ui", "MD5": "yes"}])",
  };
  for (const auto& text : invalid) EXPECT_THROW(ParseBundleRules(text), ResourceError) << text;
  // Caught by hand because the wording matters: it gives the rule's index and describes a nested
  // value by its kind and size instead of printing it.
  try {
    ParseBundleRules(R"([{"Dir": "Assets/BundleResources/ui", "Strategy": [[[2]]]}])");
    ADD_FAILURE() << "accepted";
  } catch (const ResourceError& e) {
    EXPECT_STREQ(e.what(),
                 "bundle rule 0: Strategy an array of 1 elements is not LastDir (0), SubDirOrFile (1) "
                 "or SingleFile (2)");
  }
  // Parsing accepts this directory; it fails at normalising, because it is too short to contain
  // the resource root that has to be cut off.
  auto shortDir = RawBundleSettings(ParseBundleRules(R"([{"Dir": "Assets/Bundle"}])"));
  EXPECT_THROW(NormaliseBundleSettings(shortDir), ResourceError);
}

TEST(BundleRulesTest, RulesTextRoundTrips) {
  auto items = ParseBundleRules(
      R"([{"Dir": "Assets/BundleResources/ui", "Strategy": 1, "MD5": true, "NameStrip": "n"}])");
  // Compares the parsed items, not the text, so the written JSON may differ in layout but not lose
  // a field such as NameStrip.
  EXPECT_EQ(ParseBundleRules(BundleRulesJson(items)), items);
}

TEST(BundleNamesTest, HashSplitAtTheLastUnderscore) {
  struct Case {
    std::string name, plain, hash;
  };
  // The last underscore splits, so "a_b_c" gives "a_b" and "c". An underscore at the very start
  // does not, since the name would be empty, and one at the end gives an empty hash.
  const Case cases[] = {
      {"ui/main_abc123", "ui/main", "abc123"},
      {"confs", "confs", ""},
      {"a_b_c", "a_b", "c"},
      {"_x", "_x", ""},
      {"a_", "a", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that the output is overwritten even when the name has no hash.
    std::string hash = "stale";
    EXPECT_EQ(SplitBundleNameAndHash(c.name, hash), c.plain) << c.name;
    EXPECT_EQ(hash, c.hash) << c.name;
  }
}

TEST(BundleNamesTest, AssetNames) {
  // Folders and the last extension are cut and the rest is lower-cased; with several dots only the
  // final part goes, so "a.b.c" keeps "a.b".
  EXPECT_EQ(AssetNameOf("ui/main/Bg.PNG"), "bg");
  EXPECT_EQ(AssetNameOf("Atlas/Common.spriteatlas"), "common");
  EXPECT_EQ(AssetNameOf("a.b.c"), "a.b");
  EXPECT_EQ(AssetNameOf("noext"), "noext");
}

}  // namespace
}  // namespace zt::resources
