// The devservers' scriptable gate: script files and the answers in turn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devservers/check_update_endpoint.hpp"
#include "local_peers.hpp"
#include "support/temp_dir.hpp"

namespace zt::devservers {
namespace {

using ::testing::HasSubstr;
using Fault = CheckUpdateAnswer::Fault;

// Pins both halves of the scriptable gate: how LoadCheckUpdateScript turns a file into answers,
// and how the gate plays answers back. The first two tests write script texts to a temporary
// folder because the loader takes a path; the last hands its answers straight to the endpoint and
// posts to it over HTTP.
TEST(CheckUpdateScriptTest, AFileHoldsOneAnswerOrSeveralInTurn) {
  testing::TempDir temp;
  const auto file = temp.Write("script.json", R"([
    {"fault": "http-error", "httpStatus": 503},
    {"updateType": 3, "target": "2.5.31", "isWhiteDevice": true, "country": "FR", "googleDeviceCount": 120},
    {"fault": "missing-key", "missingKey": "updateType"}
  ])");
  const auto answers = LoadCheckUpdateScript(file);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].fault, Fault::HttpError);
  EXPECT_EQ(answers[0].httpStatus, 503);
  // Compared as exact text, so key order counts, and the script's number 3, boolean true and
  // number 120 must all come out as quoted strings.
  EXPECT_EQ(
      answers[1].ReplyBody(),
      R"({"isWhiteDevice":"true","updateType":"3","target":"2.5.31","country":"FR","googleDeviceCount":"120"})");
  // Only the named key is dropped: the unset isWhiteDevice and target still appear with their
  // defaults, while the unset country and googleDeviceCount are left out.
  EXPECT_EQ(answers[2].ReplyBody(), R"({"isWhiteDevice":"false","target":""})");

  // A bare object counts as a script of one answer, and updateType may be text as well as a
  // number.
  const auto single = LoadCheckUpdateScript(temp.Write("one.json", R"({"updateType": "1"})"));
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].updateType, "1");
}

TEST(CheckUpdateScriptTest, AScriptThatDescribesNoAnswerIsRefused) {
  testing::TempDir temp;
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c :
       {Case{"[]", "has no answer"}, Case{"{", "is not JSON"}, Case{"[1]", "must be a JSON object"},
        Case{R"({"fault": "slow"})", "unknown fault \"slow\""},
        Case{R"({"httpStatus": 42})", "\"httpStatus\" must be 100 to 599"},
        Case{R"({"delaySeconds": -1})", "must not be negative"},
        Case{R"({"target": ["2", "5"]})", "\"target\" must be a text"}}) {
    SCOPED_TRACE(c.text);
    try {
      LoadCheckUpdateScript(temp.Write("bad.json", c.text));
      // Reached only when the loader returns normally; without it, a wrongly accepted script would
      // pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const CheckUpdateScriptError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
  }
  EXPECT_THROW(LoadCheckUpdateScript(temp.Path() / "missing.json"), CheckUpdateScriptError);
}

TEST(CheckUpdateScriptTest, RequestsGetTheAnswersInTurnAndTheLastRepeats) {
  testing::TestGate gate;
  CheckUpdateAnswer first;
  first.fault = Fault::HttpError;
  first.httpStatus = 502;
  CheckUpdateAnswer second;
  second.updateType = "2";
  second.target = "1.1.0";
  gate.checkUpdate.SetAnswers({first, second});

  httplib::Client client("127.0.0.1", gate.Port());
  std::vector<int> statuses;
  std::vector<std::string> bodies;
  // Three posts meet two answers: post 0 gets the 502, posts 1 and 2 both get the second. The
  // index sent as version ties each recorded request to its post.
  for (int i = 0; i < 3; ++i) {
    auto result = client.Post("/auth/checkupdate", R"({"version":")" + std::to_string(i) + R"("})",
                              "application/json;charset=utf-8");
    ASSERT_TRUE(result);
    statuses.push_back(result->status);
    bodies.push_back(result->body);
  }
  EXPECT_THAT(statuses, ::testing::ElementsAre(502, 200, 200));
  EXPECT_EQ(bodies[2], R"({"isWhiteDevice":"false","updateType":"2","target":"1.1.0"})");
  const auto requests = gate.checkUpdate.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].body, R"({"version":"1"})");
  EXPECT_EQ(requests[1].contentType, "application/json;charset=utf-8");
  ASSERT_TRUE(requests[2].json);
  EXPECT_EQ((*requests[2].json)["version"], "2");
}

}  // namespace
}  // namespace zt::devservers
