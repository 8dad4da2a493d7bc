#include "update/check/gate_config.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/player_prefs.hpp"
#include "update/check/game_version.hpp"
#include "update_fixture.hpp"

namespace zt::update {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Json = GateConfig::Json;

class GateConfigTest : public testing::UpdateTest {
 protected:
  // One stage's settings, with `backups` backup gates "b1".."bN" (ports 443, 8080, 9000, ...).
  void WriteConfig(const std::string& stage, Json settings) {
    Json root = {{stage, std::move(settings)}, {"Other", {{"Gate", "https://other"}}}, {"Top", 7}};
    WritePackage("config.json", root.dump());
  }
  static Json Settings(int backups, Json backupCdns = Json::array()) {
    Json gates = Json::array();
    const char* ports[] = {"443", "8080", "9000", "9001"};
    for (int i = 0; i < backups; ++i) gates.push_back("b" + std::to_string(i + 1) + ":" + ports[i] + ":x");
    return {{"Gate", "https://main.example:8443"},
            {"BackupGates", gates},
            {"Hotupdate", "https://cdn"},
            {"BackupHotupdates", std::move(backupCdns)},
            {"WhiteHotupdate", "https://white"},
            {"GameID_Android", "g-android"},
            {"Level", 3}};
  }
  // GateUrl() after each of `count` rotations.
  static std::vector<std::string> Rotations(int count) {
    // The first entry is the address after one rotation, not the starting one. A gate without a
    // URL appears as "<null>" instead of shortening the list.
    std::vector<std::string> urls;
    for (int i = 0; i < count; ++i) {
      GateConfig::UseNextHost();
      urls.push_back(GateConfig::GateUrl().value_or("<null>"));
    }
    return urls;
  }
  static std::vector<std::string> CdnRotations(int count) {
    std::vector<std::string> urls;
    for (int i = 0; i < count; ++i) {
      GateConfig::UseNextCDN();
      urls.push_back(GateConfig::HotUpdateUrl().value_or("<null>"));
    }
    return urls;
  }
};

// Backups of both kinds are configured, so it is the stage and not an empty list that keeps the
// addresses fixed. The indexes do not move either.
TEST_F(GateConfigTest, WithoutAStageFileTheBuildIsADevelopBuildThatNeverRotates) {
  WriteConfig("Develop", Settings(2, {"https://cdn2"}));
  EXPECT_EQ(GateConfig::GetStage(), "Develop");
  EXPECT_TRUE(GateConfig::IsDev());
  EXPECT_FALSE(GateConfig::IsProduction());
  EXPECT_EQ(Rotations(3), std::vector<std::string>(3, "https://main.example:8443"));
  EXPECT_EQ(CdnRotations(2), std::vector<std::string>(2, "https://cdn"));
  EXPECT_EQ(GateConfig::backupGateIdx, 0);
  EXPECT_EQ(GateConfig::backupCDNIdx, 0);
  EXPECT_FALSE(GateConfig::IsUseBackup());
}

// The stage is matched with its case, so "develop" is no develop build. "Production" and "Release"
// may stand anywhere in the name, as FlexionProduction and PreRelease show, and ReleaseGoogle
// counts as both a release and a Google release.
TEST_F(GateConfigTest, StagePredicatesMatchTheTrimmedStage) {
  struct Case {
    std::string file;
    bool dev, production, release, googleRelease;
  };
  const Case cases[] = {
      {"Develop", true, false, false, false},           {" Production\r\n", false, true, false, false},
      {"ProductionRuBazar", false, true, false, false}, {"FlexionProduction", false, true, false, false},
      {"ReleaseGoogle", false, false, true, true},      {"PreRelease", false, false, true, false},
      {"develop", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    GateConfig::ResetForTests();
    WritePackage("stage", c.file);
    // The configuration has no entry for most of these stages; the predicates need only the stage
    // name. The file itself must still be there and readable, since GetStage throws without it.
    WriteConfig("Develop", Settings(0));
    EXPECT_EQ(GateConfig::IsDev(), c.dev);
    EXPECT_EQ(GateConfig::IsProduction(), c.production);
    EXPECT_EQ(GateConfig::IsRelease(), c.release);
    EXPECT_EQ(GateConfig::IsGoogleRelease(), c.googleRelease);
  }
}

// The cycle consists of the backups that take part plus the main gate. With three backups, exact
// "Production" uses two outside China, giving b1, b2, main; with "CN" it uses three, giving b1,
// b2, b3, main. An empty country counts as outside China. A single backup outside China is the one
// left out, so the main gate is all that remains.
TEST_F(GateConfigTest, GateRotationCyclesByStageCountryAndBackups) {
  const std::string main = "https://main.example:8443", b1 = "https://b1:443", b2 = "http://b2:8080",
                    b3 = "http://b3:9000";
  struct Case {
    std::string stage, country;
    int backups;
    std::vector<std::string> urls;
  };
  const std::vector<Case> cases = {
      // Exact "Production" outside China leaves the last backup gate out.
      {"Production", "FR", 3, {b1, b2, main, b1, b2, main}},
      {"Production", "", 3, {b1, b2, main, b1}},
      {"Production", "CN", 3, {b1, b2, b3, main, b1}},
      {"ProductionRuBazar", "FR", 3, {b1, b2, b3, main, b1}},
      {"Production", "FR", 1, {main, main, main}},
      // No backup gates: the main gate stays, also where the cycle would be 0 long.
      {"Production", "FR", 0, {main, main}},
      {"Production", "CN", 0, {main, main}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage + "/" + c.country + "/" + std::to_string(c.backups));
    GateConfig::ResetForTests();
    WritePackage("stage", c.stage);
    WriteConfig(c.stage, Settings(c.backups));
    GameVersion::Country = c.country;
    // Before any rotation the main gate is in use, even when backups exist.
    EXPECT_EQ(GateConfig::GateUrl(), main);
    EXPECT_EQ(Rotations(static_cast<int>(c.urls.size())), c.urls);
  }
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              Contains("UseNextHost result: https://b1:443"));
}

TEST_F(GateConfigTest, BackupEntriesOfOtherShapesFallBackToTheMainGate) {
  WritePackage("stage", "ProductionX");
  Json settings = Settings(0);
  settings["BackupGates"] = {"h:443", "a:b:c:d", "h4:443:third"};
  WriteConfig("ProductionX", settings);
  const std::string main = "https://main.example:8443";
  // A usable entry has exactly three parts, of which host and port form the URL. The entries with
  // two and four parts still take their turn but yield the main gate, so the cycle keeps four
  // steps: main, main, h4, main.
  EXPECT_EQ(Rotations(4), (std::vector<std::string>{main, main, "https://h4:443", main}));
  // The fifth rotation starts the cycle again at "h:443". Its raw text is what GetBackupHost
  // returns, while GateUrl would give the main gate.
  GateConfig::UseNextHost();
  EXPECT_TRUE(GateConfig::IsUseBackup()) << "the entry is selected, its URL is not usable";
  EXPECT_EQ(GateConfig::GetBackupHost(), "h:443");
  EXPECT_EQ(GateConfig::Hosts(), (std::vector<std::string>{"h:443", "a:b:c:d", "h4:443:third"}));
}

// Unlike the gate, the main host is not part of this cycle. The index starts at 0 and moves before
// use: with two backups the first rotation selects index 1, cdn3, then 0, cdn2, then 1 again. With
// one backup it stays at 0. An empty list or an empty entry gives the main host, which is why the
// last case alternates.
TEST_F(GateConfigTest, HotUpdateHostRotatesOverTheBackupHosts) {
  struct Case {
    Json backups;
    std::vector<std::string> hosts;
  };
  const std::vector<Case> cases = {
      {Json{"https://cdn2", "https://cdn3"}, {"https://cdn3", "https://cdn2", "https://cdn3"}},
      {Json{"https://cdn2"}, {"https://cdn2", "https://cdn2"}},
      {Json::array(), {"https://cdn", "https://cdn"}},
      {Json{"https://cdn2", ""}, {"https://cdn", "https://cdn2", "https://cdn"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backups.dump());
    GateConfig::ResetForTests();
    WritePackage("stage", "Production");
    WriteConfig("Production", Settings(0, c.backups));
    EXPECT_EQ(GateConfig::HotUpdateUrl(), "https://cdn") << "the main host before the first rotation";
    EXPECT_EQ(CdnRotations(static_cast<int>(c.hosts.size())), c.hosts);
  }
  // The white host is for white devices of a production stage and is never rotated.
  EXPECT_EQ(GateConfig::VersionHostFor(true), "https://white");
  EXPECT_EQ(GateConfig::VersionHostFor(false), "https://cdn");
  GateConfig::ResetForTests();
  WritePackage("stage", "Release");
  WriteConfig("Release", Settings(0));
  EXPECT_EQ(GateConfig::VersionHostFor(true), "https://cdn");
}

TEST_F(GateConfigTest, ValuesHostsAndABrokenConfiguration) {
  WritePackage("stage", "Production");
  WriteConfig("Production", Settings(1));
  EXPECT_EQ(GateConfig::GetValue("Gate"), "https://main.example:8443");
  EXPECT_EQ(GateConfig::GetValue("Level"), "3");
  EXPECT_EQ(GateConfig::GetValue("Nope"), std::nullopt);
  EXPECT_EQ(GateConfig::GameID_Android(), "g-android");
  EXPECT_EQ(GateConfig::GameID_iOS(), std::nullopt);
  EXPECT_EQ(GateConfig::RawGet("Top"), "7");
  EXPECT_EQ(GateConfig::DefaultGateHost(), "main.example");
  GameVersion::Country = "CN";
  GateConfig::UseNextHost();
  EXPECT_EQ(GateConfig::GateHost(), "b1");
  EXPECT_EQ(GateConfig::DefaultGateHost(), "main.example");

  struct Broken {
    std::optional<std::string> config;
    std::string message;
  };
  const Broken broken[] = {{std::nullopt, "no config.json"},
                           {"{\"Production\": ", "not valid JSON"},
                           {"[1, 2]", "JSON object"},
                           {"{\"Production\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                            "nested deeper than 64"}};
  for (const auto& b : broken) {
    SCOPED_TRACE(b.message);
    GateConfig::ResetForTests();
    std::filesystem::remove(Package() / "config.json");
    if (b.config) WritePackage("config.json", *b.config);
    try {
      GateConfig::GetStage();
      ADD_FAILURE() << "a broken package was accepted";
    } catch (const GateConfigError& e) {
      EXPECT_THAT(e.what(), HasSubstr(b.message));
    }
  }
}

// Both conditions are needed: a production stage and the Russian system language. The Release case
// drops the first, the Ukrainian one the second, and each keeps the main values. The backup lists
// are swapped together with the main addresses.
TEST_F(GateConfigTest, RussianProductionDevicesTakeTheRuValues) {
  Json settings = Settings(1, {"https://cdn2"});
  settings["RuGate"] = "http://ru-gate.example:8000";
  settings["RuHotupdate"] = "https://ru-cdn";
  settings["RuBackupGates"] = {"rb1:443:x"};
  settings["RuBackupHotupdates"] = {"https://ru-cdn2"};
  struct Case {
    std::string stage;
    platform::SystemLanguage language;
    bool replaced;
  };
  const Case cases[] = {{"Production", platform::SystemLanguage::Russian, true},
                        {"ProductionRuBazar", platform::SystemLanguage::Russian, true},
                        {"Release", platform::SystemLanguage::Russian, false},
                        {"Production", platform::SystemLanguage::Ukrainian, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    GateConfig::ResetForTests();
    platform::SystemInfo::State().systemLanguage = c.language;
    WritePackage("stage", c.stage);
    WriteConfig(c.stage, settings);
    EXPECT_EQ(GateConfig::GetValue("Gate"),
              c.replaced ? "http://ru-gate.example:8000" : "https://main.example:8443");
    EXPECT_EQ(GateConfig::GetValue("Hotupdate"), c.replaced ? "https://ru-cdn" : "https://cdn");
    EXPECT_EQ(GateConfig::Hosts(), std::vector<std::string>{c.replaced ? "rb1:443:x" : "b1:443:x"});
    // GetValue returns a list as JSON text, so it is parsed before the comparison.
    EXPECT_EQ(Json::parse(*GateConfig::GetValue("BackupHotupdates")),
              Json{c.replaced ? "https://ru-cdn2" : "https://cdn2"});
    EXPECT_EQ(GateConfig::IsRussianProduction(), c.replaced);
  }
}

// Replacement works key by key: the missing RuGate leaves the main gate in place and is named in a
// warning, while RuHotupdate still takes effect.
TEST_F(GateConfigTest, AMissingRuKeyKeepsTheMainValue) {
  platform::SystemInfo::State().systemLanguage = platform::SystemLanguage::Russian;
  Json settings = Settings(0);
  settings["RuHotupdate"] = "https://ru-cdn";
  WritePackage("stage", "Production");
  WriteConfig("Production", settings);
  EXPECT_EQ(GateConfig::GetValue("Gate"), "https://main.example:8443");
  EXPECT_EQ(GateConfig::GetValue("Hotupdate"), "https://ru-cdn");
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Warning), Contains(HasSubstr("RuGate")));
}

TEST_F(GateConfigTest, RussianLineDropsWhicheverSchemeTheGateHas) {
  platform::SystemInfo::State().systemLanguage = platform::SystemLanguage::Russian;
  Json settings = Settings(0);
  settings["RuGate"] = "https://gate.ru-gate.example";
  settings["RuBackupGates"] = {"slow.example:8080:x"};
  // "ProductionRu" is not exactly "Production", so its only backup gate is part of the cycle and a
  // single rotation reaches it.
  WritePackage("stage", "ProductionRu");
  WriteConfig("ProductionRu", settings);
  EXPECT_EQ(GateConfig::RuLine(), "gate.ru-gate.example:4000");
  GateConfig::UseNextHost();
  ASSERT_EQ(GateConfig::GateUrl(), "http://slow.example:8080");
  EXPECT_EQ(GateConfig::RuLine(), "slow.example:8080:9300");
}

TEST_F(GateConfigTest, CountryIsRememberedAndAskedAgainAfterAWipe) {
  WriteConfig("Develop", Settings(0));
  // Nothing is stored yet, so the answer comes from the device's locale and is written to the
  // settings in the same call.
  EXPECT_EQ(GateConfig::GetCountry(), "BR");
  EXPECT_EQ(platform::PlayerPrefs::GetString("__my_country"), "BR");

  // A stored country is answered without asking the SDK.
  GateConfig::SetCountry(std::string("FR"));
  // The first lookup above has already traced a Java call; it must go before the trace can prove
  // that none was made.
  platform::Trace().Clear();
  EXPECT_EQ(GateConfig::GetCountry(), "FR");
  EXPECT_THAT(platform::Trace().Texts("java"), ::testing::IsEmpty());

  // Clearing the check's country leaves the setting.
  GameVersion::Country = "FR";
  // Two separate values are involved: the country of the version check, which is cleared, and the
  // stored one, which GetCountry goes on answering.
  GateConfig::CleanCountryInfo();
  EXPECT_EQ(GameVersion::Country, "");
  EXPECT_EQ(GateConfig::GetCountry(), "FR");

  // A wiped settings store asks the SDK again; an empty answer is stored as it is.
  platform::PlayerPrefs::DeleteAll();
  android.locale->Method("getCountry", platform::ExpandSignature("()S"),
                         platform::JavaStubClass::Returns(std::optional<std::string>("")));
  EXPECT_EQ(GateConfig::GetCountry(), "");
  // HasKey tells a stored empty country from one that was never stored; the empty text returned
  // above would look the same in both cases.
  EXPECT_TRUE(platform::PlayerPrefs::HasKey("__my_country"));
  EXPECT_THAT(platform::Trace().Texts("java"), Contains(HasSubstr("java.util.Locale.getCountry")));
}

}  // namespace
}  // namespace zt::update
