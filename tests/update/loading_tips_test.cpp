// Loading tips: lookup by device language with its fallbacks, and broken tip resources.
#include "update/loading/loading_tips.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/device/system_info.hpp"
#include "platform/ui/builtin_resources.hpp"
#include "support/engine_fixture.hpp"

namespace zt::update {
namespace {

using platform::SystemLanguage;
using ::testing::HasSubstr;

// Gives each test a tip table that has not been loaded yet and puts the device language back
// afterwards. Both live in static state that outlasts the fixture, so a table or language left
// behind by one test would decide the lookups of the next.
class LoadingTipTest : public testing::EngineTest {
 protected:
  // The language is saved in the initializer list, before a test body can call Speak, so the
  // destructor restores the value from outside the test.
  LoadingTipTest() : savedLanguage_(platform::SystemInfo::State().systemLanguage) {
    LoadingTip::ResetForTests();
  }
  ~LoadingTipTest() override {
    platform::SystemInfo::State().systemLanguage = savedLanguage_;
    LoadingTip::ResetForTests();
  }
  // The file has to be in place before the first GetTip after a reset, because that lookup loads
  // the table and later ones reuse the result.
  void WriteTips(const std::string& json) const {
    temp().Write("package/Resources/configI18nLoadingtips.json", json);
  }
  static void Speak(SystemLanguage language) { platform::SystemInfo::State().systemLanguage = language; }

 private:
  SystemLanguage savedLanguage_;
};

// One loaded table serves all the cases: only the language changes between lookups, so GetTip has
// to choose the column at each call and not when it loads.
TEST_F(LoadingTipTest, PicksTheDeviceLanguageWithItsFallbacks) {
  // The "jp" key is present but null, while there is no "fr" column at all. Both kinds of gap lead
  // to the id. The two "login_failed" rows show what a duplicate id does.
  WriteTips(R"([
    {"id": "check_version", "en": "Checking", "cn": "检查", "tw": "檢查", "gr": "Prüfen", "jp": null},
    {"id": "login_failed", "en": "old"},
    {"id": "login_failed", "en": "Failed. "}
  ])");
  struct Case {
    SystemLanguage language;
    const char* id;
    const char* expected;
  };
  const Case cases[] = {
      {SystemLanguage::English, "check_version", "Checking"},
      {SystemLanguage::ChineseSimplified, "check_version", "检查"},
      {SystemLanguage::Chinese, "check_version", "检查"},
      {SystemLanguage::ChineseTraditional, "check_version", "檢查"},
      {SystemLanguage::German, "check_version", "Prüfen"},           // the "gr" column, not "de"
      {SystemLanguage::Dutch, "check_version", "Checking"},          // not in the table: "en"
      {SystemLanguage::Unknown, "check_version", "Checking"},        // "en"
      {SystemLanguage::Japanese, "check_version", "check_version"},  // no "jp" text: the id, no "en" retry
      {SystemLanguage::French, "check_version", "check_version"},
      {SystemLanguage::English, "check_trans", "check_trans"},  // no row
      {SystemLanguage::English, "login_failed", "Failed. "},    // the later row replaced the earlier
  };
  for (const auto& c : cases) {
    Speak(c.language);
    EXPECT_EQ(LoadingTip::GetTip(c.id), c.expected)
        << c.id << " in language " << static_cast<int>(c.language);
  }
}

// The first lookup reports the fault and the next one answers quietly, so a broken resource costs
// one exception and the callers still get a text to show.
TEST_F(LoadingTipTest, ABrokenResourceRaisesOnceThenEveryLookupAnswersItsId) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    const char* message;
  };
  // Rows are counted from 0, so the bare "b" after one good object is row 1. That case also has a
  // valid tip "A" for id "a" in row 0, which must not survive the failed load.
  const Case cases[] = {
      {"missing", std::nullopt, "the built-in resource is missing"},
      {"not JSON", "[{\"id\": ", "not JSON"},
      {"not an array", R"({"id": "check_version"})", "not a JSON array"},
      {"row not an object", R"([{"id": "a", "en": "A"}, "b"])", "row 1 is not an object"},
      {"number text", R"([{"id": "a", "en": 3}])", "row 0 key \"en\" is not a text"},
      {"no id", R"([{"en": "A"}])", "row 0 has no \"id\""},
  };
  Speak(SystemLanguage::English);
  for (const auto& c : cases) {
    // Without this reset the failure of the previous case would still be remembered, and GetTip
    // would return the id where the test expects an exception.
    LoadingTip::ResetForTests();
    // Removes the file of the previous case, so that a case without a file really finds none.
    // Removing a path that does not exist is no error here.
    std::filesystem::remove(temp() / "package/Resources/configI18nLoadingtips.json");
    if (c.file) WriteTips(*c.file);
    try {
      LoadingTip::GetTip("a");
      ADD_FAILURE() << c.name << ": no error";
    } catch (const LoadingTipsError& e) {
      EXPECT_THAT(e.what(), HasSubstr("configI18nLoadingtips: ")) << c.name;
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
    }
    EXPECT_EQ(LoadingTip::GetTip("a"), "a") << c.name << ": nothing of a broken table is kept";
  }
}

// Checks the example application's own resource and not a written one: each of the listed ids
// needs a text that is not empty for each language code the lookup knows.
TEST_F(LoadingTipTest, TheApplicationShipsEveryTipInEveryLanguage) {
  const std::filesystem::path shipped = std::filesystem::path(ZT_SOURCE_DIR) / "examples/package/Resources";
  platform::BuiltinResources::Install(shipped, temp() / "package");
  auto rows = nlohmann::json::parse(*platform::BuiltinResources::LoadText(LoadingTip::kResourceName));
  const char* ids[] = {"check_version", "download_versionlist", "gen_versionlist", "download_files",
                       "check_trans",   "start_hotupdate",      "save_version",    "login_failed"};
  for (const char* id : ids) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r["id"] == id; });
    ASSERT_NE(row, rows.end()) << id;
    for (const auto& [language, code] : LoadingTip::languages()) {
      // The contains check comes first because operator[] on this mutable row would insert a null
      // for an absent code. A code that is present but null makes get throw, which fails the test
      // as well.
      EXPECT_TRUE(row->contains(code) && !(*row)[code].get<std::string>().empty()) << id << " " << code;
    }
  }
}

}  // namespace
}  // namespace zt::update
