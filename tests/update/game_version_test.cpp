// The version check against the devservers' check-update endpoint: the versions it reports, what
// a reply changes, the decision per update type with its funnel steps, the retries and the
// failure dialog, replies of an older restart, failures inside the check, and the script view.
#include "update/check/game_version.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "devservers/check_update_endpoint.hpp"
#include "loading_view_fixture.hpp"
#include "logging/crash_reporter.hpp"
#include "lua/kit.hpp"
#include "lua/state_owner.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/web/web_client.hpp"
#include "sdk/java_calls.hpp"
#include "support/loopback_http_server.hpp"
#include "update/hooks.hpp"
#include "update/lua_bindings.hpp"

namespace zt::update {
namespace {

using devservers::CheckUpdateAnswer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Json = nlohmann::json;

// "/auth/checkupdate" on 127.0.0.1, port 0.
class CheckGate {
 public:
  // The routes are mounted before the server starts, so the first request already finds the
  // endpoint.
  CheckGate() {
    endpoint.Mount(server_.Routes());
    server_.Start();
  }
  // Ends delayed answers before the members go. The server is declared after the endpoint and so
  // is destroyed first, while the endpoint its routes use still exists.
  ~CheckGate() { endpoint.CancelDelays(); }
  std::string Url() const { return server_.Url(); }

  devservers::CheckUpdateEndpoint endpoint;

 private:
  testing::LoopbackHttpServer server_;
};

// The default target equals the package version that the fixture writes, so a test names another
// only when the remote version matters.
CheckUpdateAnswer Answer(const char* updateType, const char* target = "1.0.0") {
  CheckUpdateAnswer answer;
  answer.updateType = updateType;
  answer.target = target;
  return answer;
}

// Sets up an installed package whose config points at the local gate, and replaces the hooks for
// the boot component and for entering the game. Tests choose the gate's answer, start a check and
// read the outcome from GameVersion, the dialogs, the console and the recorded activity calls.
class GameVersionTest : public LoadingViewTest {
 protected:
  GameVersionTest() {
    // GameVersion keeps its state in statics, so it is reset here and again in the destructor;
    // otherwise a retry count or country would carry over between tests.
    GameVersion::ResetForTests();
    WritePackage("version.txt", "1.0.0");
    // The gate picks its own port, so the config can be written only now that checkGate is
    // running.
    WritePackage("config.json", Json{{"Develop", {{"Gate", checkGate.Url()}}}}.dump());
    host = platform::GameObject::Create("Main")->AddComponent<platform::Component>();
    // Both hooks capture this fixture, so the destructor has to restore the defaults before the
    // object is gone.
    Hooks().bootComponent = [this]() -> platform::Component* { return host.Get(); };
    Hooks().gotoGame = [this] { ++gamesEntered; };
    savedIdentifier_ = platform::Application::Identifier();
  }
  ~GameVersionTest() override {
    platform::Application::State().identifier = savedIdentifier_;
    RestoreDefaultHooks();
    GameVersion::ResetForTests();
  }

  // Frames of 0.05 s until `done`; while a request is in flight the clock barely moves, so 1 s
  // of engine time is the check's own wait. False after 20 s of engine time.
  bool Run(const std::function<bool()>& done) {
    // The engine clock nearly stands still during a request, so the limit on engine time alone
    // would not stop a hanging one; the wall clock does after 30 seconds.
    const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (double engineTime = 0; !done();) {
      if (engineTime > 20 || std::chrono::steady_clock::now() > wallLimit) return false;
      const bool waiting = platform::WebClient::Instance().InFlight() > 0;
      // With a sleep of 300 microseconds per frame, one real second of waiting takes at most about
      // 3300 frames and adds less than 0.02 s of engine time. Slow answers therefore hardly shift
      // the one-second retry wait.
      const double delta = waiting ? 0.000005 : 0.05;
      engine().StepFrames(1, delta);
      engineTime += delta;
      if (waiting) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  // Runs a check to its first outcome: the game entered, a dialog, or `seconds` more.
  void CheckAndSettle(double seconds = 0.5) {
    GameVersion::CheckUpdate();
    const std::size_t before = checkGate.endpoint.RequestCount();
    // Waits until the gate has seen the request or a dialog is open, because a check that fails
    // early sends nothing. Without this step the next wait could find no request in flight and
    // return before the check had sent one.
    Run([&] { return checkGate.endpoint.RequestCount() > before || !Dialogs().empty(); });
    Run([&] { return platform::WebClient::Instance().InFlight() == 0; });
    // Gives the reply time to take effect: the default of 0.5 s is about ten frames. Tests that
    // must rule out a retry pass more than the one-second wait.
    for (double t = 0; t < seconds; t += 0.05) engine().StepFrames(1, 0.05);
    // Those frames may have sent further requests, which are allowed to finish as well.
    Run([&] { return platform::WebClient::Instance().InFlight() == 0; });
  }

  // The funnel steps and the login-process steps reported so far, in order.
  static std::vector<std::string> Funnel() {
    // Read from the recorded activity calls, so clearing the platform trace starts a new count.
    std::vector<std::string> steps;
    for (const auto& call : testing::ActivityCalls())
      if (call.starts_with("requestFireBaseEvent(")) steps.push_back(Argument(call, 0));
    return steps;
  }
  // The second argument of trackEvent is itself JSON text, so it is parsed again to give the
  // fields of the step.
  static std::vector<Json> LoginSteps() {
    std::vector<Json> steps;
    for (const auto& call : testing::ActivityCalls())
      if (call.starts_with("trackEvent(") && Argument(call, 0) == "login_process")
        steps.push_back(Json::parse(Argument(call, 1)));
    return steps;
  }
  // The arguments follow the first space of a recorded call. Set in brackets they form a JSON
  // array, so commas and quotes inside a string do not break the split. An index past the end
  // throws and fails the test.
  static std::string Argument(const std::string& call, std::size_t index) {
    const Json args = Json::parse("[" + call.substr(call.find(' ') + 1) + "]");
    return args.at(index).get<std::string>();
  }
  std::vector<std::string> Warnings() const {
    return platform::Console().Messages(platform::LogType::Warning);
  }
  // Matches part of a line, so an expected text may stand among other output.
  static bool Logged(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != l.npos; });
  }

  CheckGate checkGate;
  platform::Handle<platform::Component> host;
  int gamesEntered = 0;

 private:
  std::string savedIdentifier_;
};

// 1.4.0 against 1.3.5 compares 0 with 5, so the package's 1.3.5 is reported although 1.4 is the
// higher release. 1.3.7 against 1.4.2 compares 7 with 2 and keeps the installed version. On a tie,
// as with 2.0.5 and 1.9.5, the installed version is kept too.
TEST_F(GameVersionTest, TheReportedVersionComparesOnlyTheThirdNumbers) {
  struct Case {
    const char* installed;
    const char* package;
    const char* reported;
  };
  for (const Case& c : {Case{"1.3.2", "1.3.5", "1.3.5"}, Case{"1.4.0", "1.3.5", "1.3.5"},
                        Case{"1.3.7", "1.4.2", "1.3.7"}, Case{"2.0.5", "1.9.5", "2.0.5"}}) {
    SCOPED_TRACE(std::string(c.installed) + " / " + c.package);
    WritePackage("version.txt", c.package);
    WriteDocument("version.txt", c.installed);
    WriteDocument("transfered_version.txt", c.package);
    // Drops the requests of the previous case, so the single request checked below belongs to this
    // one.
    checkGate.endpoint.Clear();
    checkGate.endpoint.SetAnswer(Answer("0"));
    CheckAndSettle();
    const auto requests = checkGate.endpoint.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The body must have parsed as JSON before its fields are read through the pointer.
    ASSERT_TRUE(requests[0].json);
    EXPECT_EQ((*requests[0].json)["version"], c.reported);
    EXPECT_EQ((*requests[0].json)["pkg_version"], c.package);
    // The SDK must be given the same version that was sent to the gate.
    EXPECT_EQ(sdk::InitSdk::LocalVersion, c.reported);
    EXPECT_TRUE(Logged(platform::Console().Messages(platform::LogType::Log),
                       std::string("initVars    ") + c.reported + "             " + c.package));
  }
}

TEST_F(GameVersionTest, AReplyFillsTheStateAndStoresTheCountry) {
  CheckUpdateAnswer answer = Answer("0", "1.0.4");
  answer.isWhiteDevice = "True";  // only the exact "true" counts
  answer.country = "FR";
  checkGate.endpoint.SetAnswer(answer);
  CheckAndSettle();
  EXPECT_FALSE(GameVersion::IsWhiteDevice);
  EXPECT_EQ(GameVersion::RemoteVersion->String, "1.0.4");
  // The first answer sets neither the server nor the pre-download version, so these are the values
  // a plain reply leads to.
  EXPECT_EQ(GameVersion::FormalServer, "formal");
  EXPECT_EQ(GameVersion::PreReleaseVersion->String, "0.0.0");
  EXPECT_EQ(GameVersion::Country, "FR");
  // The country is also written to the player prefs, not only to the static field.
  EXPECT_EQ(platform::PlayerPrefs::GetString("__my_country"), "FR");
  EXPECT_TRUE(Logged(platform::Console().Messages(platform::LogType::Log), "SetCountry: FR"));

  answer.isWhiteDevice = "true";
  answer.server = "beta";
  answer.preDownload = "1.1.0";
  answer.country = "";  // keeps what the last reply gave
  // The same process checks again, so this shows which fields a second reply replaces and which it
  // keeps.
  checkGate.endpoint.SetAnswer(answer);
  CheckAndSettle();
  EXPECT_TRUE(GameVersion::IsWhiteDevice);
  EXPECT_EQ(GameVersion::FormalServer, "beta");
  EXPECT_EQ(GameVersion::PreReleaseVersion->String, "1.1.0");
  EXPECT_EQ(GameVersion::Country, "FR");
  // Each of the two checks entered the game once.
  EXPECT_EQ(gamesEntered, 2);
}

TEST_F(GameVersionTest, TheGlobalEditionAsksForTheDeviceCountAndStartsTheCrashReporterUpTo99000) {
  struct Case {
    const char* identifier;
    const char* count;
    bool starts;
  };
  // The limit is inclusive: 99000 starts the reporter and 99001 does not. The last case has a
  // count of only 10 but another identifier, so both conditions are needed.
  for (const Case& c :
       {Case{GameVersion::GlobalPackageIdentifier, "99000", true},
        Case{GameVersion::GlobalPackageIdentifier, "0", true},
        Case{GameVersion::GlobalPackageIdentifier, "99001", false}, Case{"com.zentharo.game", "10", false}}) {
    SCOPED_TRACE(std::string(c.identifier) + " " + c.count);
    platform::Application::State().identifier = c.identifier;
    CheckUpdateAnswer answer = Answer("0");
    answer.googleDeviceCount = c.count;
    checkGate.endpoint.Clear();
    checkGate.endpoint.SetAnswer(answer);
    // Removes the output of the previous case; otherwise its lines could satisfy the log check
    // below.
    platform::Console().ClearEntries();
    // InitCount keeps growing across cases and tests, so only the difference is compared.
    const int before = logging::BuglyTool::Instance().InitCount();
    CheckAndSettle();
    const bool global = std::string(c.identifier) == GameVersion::GlobalPackageIdentifier;
    EXPECT_EQ(logging::BuglyTool::Instance().InitCount() - before, c.starts ? 1 : 0);
    // The count is stored in each case, also where the reporter stays off.
    EXPECT_EQ(GameVersion::GoogleDeviceCount, std::stoi(c.count));
    EXPECT_TRUE(Logged(platform::Console().Messages(platform::LogType::Log),
                       std::string("GoogleDeviceCount: ") + c.count + "   stage:" + sdk::InitSdk::Stage +
                           "  isGlobalPkg:" + (global ? "True" : "False")));
    ASSERT_EQ(checkGate.endpoint.Requests().size(), 1u);
    // Only the global edition asks the gate for the count.
    EXPECT_EQ((*checkGate.endpoint.Requests()[0].json)["need_device_count"], global);
  }
}

TEST_F(GameVersionTest, AFirstCheckAnsweredNoUpdateReportsItsEndTwiceAndEntersTheGame) {
  checkGate.endpoint.SetAnswer(Answer("0"));
  CheckAndSettle();
  EXPECT_EQ(gamesEntered, 1);
  // On a first check the end step appears twice in the funnel, while the login process below
  // records it once. A change that merges the two funnel reports breaks this expectation.
  EXPECT_THAT(Funnel(), ElementsAre("check_update_begin", "check_update_end", "check_update_end"));
  EXPECT_FALSE(GameVersion::IsFirstCheck);
  EXPECT_EQ(Upper(), "enter game");
  EXPECT_EQ(HULoading::ins->m_textDown->text(), LoadingTip::GetTip("check_version"));
  EXPECT_TRUE(Logged(Warnings(), "不需要更新"));
  std::vector<std::string> steps;
  for (const auto& step : LoginSteps()) steps.push_back(step["step"]);
  EXPECT_THAT(steps, ElementsAre("15_check_update_begin", "25_check_update_end"));
  // Entering the game also sends a connect_gate request, which needs more frames before its key
  // can be read.
  FramesUntilIdle();
  EXPECT_THAT(gate.endpoint.KeysOf("connect_gate"), ElementsAre("127.0.0.1"));

  // A second check without entering the game in between (a restart after a hot update).
  platform::Trace().Clear();
  CheckAndSettle();
  // IsFirstCheck is false by now, so the begin step and one of the two end steps are left out.
  EXPECT_THAT(Funnel(), ElementsAre("check_update_end"));
  // Entering the game resets the state: the next check reports both steps again.
  GameVersion::ResetTrackState();
  // Funnel reads the whole trace, so the steps of the check before must be cleared first.
  platform::Trace().Clear();
  CheckAndSettle();
  EXPECT_THAT(Funnel(), ElementsAre("check_update_begin", "check_update_end", "check_update_end"));
}

TEST_F(GameVersionTest, TheLogQuotesOnlyTheStartOfALongReplyAndItsLength) {
  CheckUpdateAnswer answer = Answer("0");
  // About 1 MiB of padding sits behind the fields the check needs. The reply must still be parsed
  // in full, as entering the game shows; only the log shortens it.
  answer.body = R"({"isWhiteDevice":"false","updateType":"0","target":"","pad":")" +
                std::string(1 << 20, 'x') + R"("})";
  checkGate.endpoint.SetAnswer(answer);
  CheckAndSettle();
  EXPECT_EQ(gamesEntered, 1);
  const auto lines = platform::Console().Messages(platform::LogType::Log);
  // The quoted start has its quotation marks escaped, so the expected text contains backslashes.
  EXPECT_TRUE(Logged(lines, R"({\"isWhiteDevice\":\"false\")"));
  EXPECT_TRUE(Logged(lines, "(" + std::to_string(answer.body->size()) + " bytes, first 256 shown)"));
  // Covers each line of type Log, so the body may not slip through in some other message either.
  for (const auto& line : lines) EXPECT_LT(line.size(), 1024u) << line.substr(0, 80);
}

TEST_F(GameVersionTest, ForceUpdateShowsTheStoreDialogAndKeepsTheFirstCheck) {
  checkGate.endpoint.SetAnswer(Answer("1"));
  CheckAndSettle();
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0]->m_content->text(), "Go to update app!");
  EXPECT_EQ(Upper(), "update app");
  // No content flow and no game start follows, so the check still counts as the first; the next
  // one would report its begin step again.
  EXPECT_TRUE(GameVersion::IsFirstCheck);
  EXPECT_THAT(Funnel(), ElementsAre("check_update_begin", "check_update_end", "check_update_end"));
  EXPECT_EQ(gamesEntered, 0);
}

TEST_F(GameVersionTest, AnUnknownUpdateTypeIsLoggedAndTheViewStays) {
  checkGate.endpoint.SetAnswer(Answer("7"));
  // Two seconds is longer than the one-second retry wait, so the single request counted below
  // shows that an unknown type is not treated as a failure and tried again.
  CheckAndSettle(2.0);
  EXPECT_THAT(Funnel(), ElementsAre("check_update_begin", "check_update_end", "check_update_end"));
  EXPECT_TRUE(Logged(Warnings(), "Invalid UpdateType: 7"));
  EXPECT_TRUE(HULoading::IsOpen());
  EXPECT_EQ(Upper(), "check version");
  EXPECT_EQ(gamesEntered, 0);
  EXPECT_EQ(checkGate.endpoint.RequestCount(), 1u);
  EXPECT_THAT(Dialogs(), IsEmpty());
}

TEST_F(GameVersionTest, UpdateTypesThatDownloadStartTheirFlowOnTheBootComponent) {
  struct Case {
    const char* updateType;
    const char* warning;
    const char* upper;
  };
  for (const Case& c :
       {Case{"2", "静默下载", "download extra pack"}, Case{"3", "正常热更", "begin downloading"}}) {
    SCOPED_TRACE(c.updateType);
    // Makes the second case a first check again. Without it, IsFirstCheck would already be false
    // from the first case and the expectation below would prove nothing.
    GameVersion::ResetTrackState();
    checkGate.endpoint.SetAnswer(Answer(c.updateType, "1.0.3"));
    platform::Console().ClearEntries();
    GameVersion::CheckUpdate();
    // Stops as soon as the flow shows its text, before the download itself matters.
    ASSERT_TRUE(Run([&] { return HULoading::IsOpen() && Upper() == c.upper; }));
    EXPECT_TRUE(Logged(Warnings(), c.warning));
    EXPECT_FALSE(GameVersion::IsFirstCheck);
    EXPECT_EQ(GameVersion::RemoteVersion->String, "1.0.3");
    // Stopping the flow here also keeps it from changing the view or the state during the next
    // case.
    host->StopAllRoutines();  // the content flows themselves are tested on their own
  }
  EXPECT_EQ(gamesEntered, 0);
}

// One request and three retries make four failures. The loop steps frames itself instead of
// calling Run, because it has to sample the retry count and the request times after each frame.
TEST_F(GameVersionTest, FourFailuresRotateTheGateThreeRetriesOneSecondApartThenTheDialog) {
  CheckUpdateAnswer refusal = Answer("0");
  refusal.fault = CheckUpdateAnswer::Fault::HttpError;
  checkGate.endpoint.SetAnswer(refusal);
  // Set beforehand so that the empty country checked at the end shows a reset by the failures.
  GameVersion::Country = "FR";
  std::vector<int> retryCounts;
  std::vector<double> requestTimes;
  double engineTime = 0;
  std::size_t seen = 0;
  GameVersion::CheckUpdate();
  const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Dialogs().empty() && std::chrono::steady_clock::now() < wallLimit && engineTime < 20) {
    const bool waiting = platform::WebClient::Instance().InFlight() > 0;
    const double delta = waiting ? 0.000005 : 0.05;
    engine().StepFrames(1, delta);
    engineTime += delta;
    // Stamps each request that arrived since the last frame with the current engine time; `seen`
    // marks how many have been handled.
    for (const std::size_t n = checkGate.endpoint.RequestCount(); seen < n; ++seen)
      requestTimes.push_back(engineTime);
    // Records the count only when it changes, so many equal frames give one entry. The final 0
    // means that the count is reset once the retries are used up, ready for a new start from the
    // dialog.
    if (retryCounts.empty() || retryCounts.back() != GameVersion::retryCount)
      retryCounts.push_back(GameVersion::retryCount);
    if (waiting) std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_THAT(retryCounts, ElementsAre(0, 1, 2, 3, 0));
  ASSERT_EQ(requestTimes.size(), 4u);
  // The tolerance of 0.1 s is two frames, as a wait can end only on a frame boundary and the
  // request goes out after that.
  for (std::size_t i = 1; i < requestTimes.size(); ++i)
    EXPECT_NEAR(requestTimes[i] - requestTimes[i - 1], 1.0, 0.1);
  EXPECT_EQ(GameVersion::Country, "");
  EXPECT_EQ(Upper(), "retry check version");
  EXPECT_THAT(Dialogs()[0]->m_content->text(), HasSubstr(LoadingTip::GetTip("login_failed") + "errCode:"));
  std::vector<Json> failures;
  for (const auto& step : LoginSteps())
    if (step["step"] == "20_check_update_fail") failures.push_back(step);
  // Each failed attempt reports its own step, not just the last one that opens the dialog.
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_EQ(failures[0]["failed_url"], checkGate.Url() + "/auth/checkupdate");
  EXPECT_THAT(failures[0]["failed_code"].get<std::string>(), HasSubstr("500"));
  EXPECT_EQ(gamesEntered, 0);
}

TEST_F(GameVersionTest, AReplyToACheckOfAnEarlierRestartIsDropped) {
  checkGate.endpoint.SetAnswer(Answer("0"));
  GameVersion::CheckUpdate();
  // The request is already on its way, so the gate still receives it; only the handling of the
  // reply must stop.
  GameVersion::NewRestartGeneration();  // the teardown, before the gate answers
  ASSERT_TRUE(Run([&] { return checkGate.endpoint.RequestCount() == 1; }));
  Run([&] { return platform::WebClient::Instance().InFlight() == 0; });
  // 1.5 s of engine time, enough for a reply that was wrongly accepted to show its effect.
  engine().StepFrames(30, 0.05);
  EXPECT_EQ(gamesEntered, 0);
  // Still null, so the reply was dropped before any of it reached the state. The end step is
  // missing from the funnel for the same reason.
  EXPECT_EQ(GameVersion::RemoteVersion, nullptr);
  EXPECT_THAT(Funnel(), ElementsAre("check_update_begin"));
  EXPECT_TRUE(Logged(Warnings(), "a gate reply from before the restart is dropped"));

  // A failed request of the old generation schedules no retry either.
  CheckUpdateAnswer refusal = Answer("0");
  refusal.fault = CheckUpdateAnswer::Fault::HttpError;
  checkGate.endpoint.SetAnswer(refusal);
  GameVersion::CheckUpdate();
  GameVersion::NewRestartGeneration();
  Run([&] { return checkGate.endpoint.RequestCount() == 2; });
  Run([&] { return platform::WebClient::Instance().InFlight() == 0; });
  // Two seconds go past the one-second wait, so a retry scheduled by the old check would have
  // raised the request count to 3.
  engine().StepFrames(40, 0.05);
  EXPECT_EQ(checkGate.endpoint.RequestCount(), 2u);
  // The dropped failure must not use up one of the tries of the next check.
  EXPECT_EQ(GameVersion::retryCount, 0);
}

TEST_F(GameVersionTest, AFailureInsideTheCheckTakesTheFailurePathWithItsMessage) {
  // No tips resource: the first lookup fails, later ones answer the id, so the retry gets through.
  std::filesystem::remove(Package() / "Resources/configI18nLoadingtips.json");
  checkGate.endpoint.SetAnswer(Answer("0"));
  GameVersion::CheckUpdate();
  ASSERT_TRUE(Run([&] { return gamesEntered == 1; }));
  // The first try failed before it sent anything, so the only request comes from the retry.
  EXPECT_EQ(checkGate.endpoint.RequestCount(), 1u);
  std::vector<Json> failures;
  for (const auto& step : LoginSteps())
    if (step["step"] == "20_check_update_fail") failures.push_back(step);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0]["failed_code"].get<std::string>(), HasSubstr("configI18nLoadingtips"));
}

// How often `part` appears in `text`.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Continues behind each match, so overlapping matches count once. `part` must not be empty,
  // since the search would then not advance.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The version is needed to build the request, so each try ends before the network is used. The
// failures still go through the usual retries and end in the dialog.
TEST_F(GameVersionTest, WithoutAPackageVersionEveryTryFailsWithoutARequestAndTheDialogSaysWhy) {
  std::filesystem::remove(Package() / "version.txt");
  GameVersion::CheckUpdate();
  ASSERT_TRUE(Run([&] { return !Dialogs().empty(); }));
  EXPECT_EQ(checkGate.endpoint.RequestCount(), 0u);
  // The failure path trips over the same missing file; the dialog names it once.
  EXPECT_EQ(Occurrences(Dialogs()[0]->m_content->text(), "version.txt"), 1u)
      << Dialogs()[0]->m_content->text();
}

// Here the gate's address is missing instead of the version, so the failure report itself cannot
// name the address it wanted to reach.
TEST_F(GameVersionTest, WithoutAGateConfigTheDialogNamesTheMissingFileOnce) {
  // The failure path asks for the gate's address again and trips over the same missing file.
  std::filesystem::remove(Package() / "config.json");
  GameVersion::CheckUpdate();
  ASSERT_TRUE(Run([&] { return !Dialogs().empty(); }));
  EXPECT_EQ(checkGate.endpoint.RequestCount(), 0u);
  const std::string text = Dialogs()[0]->m_content->text();
  EXPECT_EQ(Occurrences(text, "config.json"), 1u) << text;
  // The second failure has the same cause as the first, so the dialog must not attach it as a
  // further error.
  EXPECT_THAT(text, Not(HasSubstr("(then:")));
}

TEST_F(GameVersionTest, WithoutANetworkManagerTheCheckFailsInsteadOfWaiting) {
  // Removed before the check starts; the check then has nothing to send its request through and
  // must take the failure path, or Run would reach its time limit.
  platform::DestroyImmediate(manager());
  GameVersion::CheckUpdate();
  ASSERT_TRUE(Run([&] { return !Dialogs().empty(); }));
  EXPECT_EQ(Occurrences(Dialogs()[0]->m_content->text(), "no network manager"), 1u)
      << Dialogs()[0]->m_content->text();
}

// Without its layout the loading view cannot open, so there is no dialog to show the error. The
// application is asked to quit instead, and the reason carries the message.
TEST_F(GameVersionTest, WithoutTheLoadingViewAFailureEndsTheRunWithTheReason) {
  std::filesystem::remove(Package() / "Resources/HotUpdate.xml");
  GameVersion::CheckUpdate();
  ASSERT_TRUE(Run([] { return platform::Application::QuitRequested(); }));
  // Asserted first because the next line reads the reason through this optional value.
  ASSERT_TRUE(platform::Application::State().quit);
  EXPECT_THAT(platform::Application::State().quit->reason, HasSubstr("version check failed"));
  EXPECT_EQ(checkGate.endpoint.RequestCount(), 0u);
}

TEST_F(GameVersionTest, ScriptsReadAndWriteTheStateAndStartACheck) {
  lua::StateOwner state;
  // The bindings must be registered before the script runs, since it reaches the class through the
  // global Zentharo table.
  RegisterUpdateBindings(state);
  checkGate.endpoint.SetAnswer(Answer("0", "1.0.9"));
  lua::Run(state, R"(
    local G = Zentharo.GameVersion
    assert(G.IncrementalHotUpdateDir == "increment" and G.IsEnableIncrementalHotUpdate == true)
    assert(G.IsFirstCheck == true and G.UpdateType == 0 and G.RemoteVersion == nil)
    G.Country = "BR"
    G.retryCount = 2
    G.CheckUpdate()
  )",
           "=test");
  // Read directly after the script, before any frame has run: CheckUpdate leaves the count written
  // by the script as it is. A reply that gets through sets it back to 0, as checked below.
  EXPECT_EQ(GameVersion::retryCount, 2);
  ASSERT_TRUE(Run([&] { return gamesEntered == 1; }));
  // Scripts see nil before the first reply and afterwards a version object with its own fields.
  EXPECT_EQ(lua::Run<std::string>(state, "return Zentharo.GameVersion.RemoteVersion.String", "=test"),
            "1.0.9");
  EXPECT_EQ(lua::Run<int>(state, "return Zentharo.GameVersion.retryCount", "=test"), 0);
  EXPECT_EQ(lua::Run<bool>(state, "return Zentharo.GameVersion.IsWindows()", "=test"), false);
  // Writing to this field raises a script error, unlike Country and retryCount, which the script
  // above could set.
  EXPECT_ANY_THROW(lua::Run(state, "Zentharo.GameVersion.IncrementalHotUpdateDir = 'x'", "=test"));
}

}  // namespace
}  // namespace zt::update
