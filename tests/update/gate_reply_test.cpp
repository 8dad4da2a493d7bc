// The check-update request body and the reading of the gate's reply.
#include "update/check/gate_reply.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "update/check/check_update_request.hpp"

namespace zt::update {
namespace {

using ::testing::HasSubstr;

// The body is compared as text. Parsing it first would lose the key order, which is part of what
// is being checked.
TEST(CheckUpdateBodyTest, KeepsTheGatesKeyOrderWithTextsAndOneBoolean) {
  CheckUpdateRequest request{"dev-1", "Android", "1.3.5", "1.3.5", "com.zentharo.global", true};
  EXPECT_EQ(CheckUpdateBody(request),
            R"({"device_id":"dev-1","device_os":"Android","version":"1.3.5","pkg_version":"1.3.5",)"
            R"("identifier":"com.zentharo.global","need_device_count":true})");
}

// By default the JSON library throws when it has to write text that is not UTF-8. Here the bad
// byte 0xFF is replaced by U+FFFD, the three bytes EF BF BD, so an odd device id does not stop the
// check.
TEST(CheckUpdateBodyTest, ADeviceFactThatIsNotUtf8StillGivesABody) {
  CheckUpdateRequest request{"dev\xff", "Android", "1.0.0", "1.0.0", "id", false};
  const auto body = nlohmann::json::parse(CheckUpdateBody(request));
  EXPECT_EQ(body["device_id"], "dev\xEF\xBF\xBD");
  EXPECT_EQ(body["need_device_count"], false);
}

// A key the reader does not know, such as "extra", is ignored whatever its value. Fix is the third
// number of the version, 31 in 2.5.31.
TEST(GateReplyTest, ReadsEveryKeyOfAFullReply) {
  const GateReply reply = ParseGateReply(
      R"({"isWhiteDevice":"true","updateType":"3","target":"2.5.31","server":"beta","preDownload":"2.6.0",)"
      R"("country":"FR","googleDeviceCount":"1200","extra":{"ignored":[1,2]}})");
  EXPECT_TRUE(reply.isWhiteDevice);
  EXPECT_EQ(reply.updateType, UpdateType::HotUpdate);
  EXPECT_EQ(reply.target.String, "2.5.31");
  EXPECT_EQ(reply.target.Fix, 31);
  EXPECT_EQ(reply.server, "beta");
  EXPECT_EQ(reply.preDownload.String, "2.6.0");
  EXPECT_EQ(reply.country, "FR");
  EXPECT_EQ(reply.googleDeviceCount, 1200);
}

// An empty update type reads as no update and an empty version as 0.0.0. Country and device count
// have no value when they are absent or empty, so the caller can tell "nothing sent" from a real
// value and keep the country it already has.
TEST(GateReplyTest, OptionalKeysHaveTheirDefaultsAndEmptyTextsMeanNothing) {
  const GateReply minimal = ParseGateReply(R"({"isWhiteDevice":"false","updateType":"","target":""})");
  EXPECT_FALSE(minimal.isWhiteDevice);
  EXPECT_EQ(minimal.updateType, UpdateType::NoUpdate);
  EXPECT_EQ(minimal.target.String, "0.0.0");
  EXPECT_EQ(minimal.server, "formal");
  EXPECT_EQ(minimal.preDownload.String, "0.0.0");
  EXPECT_EQ(minimal.country, std::nullopt);
  EXPECT_EQ(minimal.googleDeviceCount, std::nullopt);

  const GateReply empties = ParseGateReply(
      R"({"isWhiteDevice":"false","updateType":"0","target":"1.0.0","country":"","googleDeviceCount":""})");
  EXPECT_EQ(empties.country, std::nullopt);
  EXPECT_EQ(empties.googleDeviceCount, std::nullopt);
}

// The value is compared as text after conversion. JSON true becomes "true" and counts, while 1
// becomes "1" and does not. No trimming or case folding takes place, and null is read as not white
// instead of being refused.
TEST(GateReplyTest, OnlyTheExactTextTrueMarksAWhiteDevice) {
  struct Case {
    const char* value;  // as JSON
    bool white;
  };
  for (const Case& c : {Case{R"("true")", true}, Case{R"("True")", false}, Case{R"("TRUE")", false},
                        Case{R"(" true")", false}, Case{R"("1")", false}, Case{"true", true},
                        Case{"false", false}, Case{"1", false}, Case{"null", false}}) {
    SCOPED_TRACE(c.value);
    const std::string body =
        std::string(R"({"isWhiteDevice":)") + c.value + R"(,"updateType":"0","target":"1.0.0"})";
    EXPECT_EQ(ParseGateReply(body).isWhiteDevice, c.white);
  }
}

// A gate that sends 2 or 99000 without quotes is read the same way as one that sends them as
// strings.
TEST(GateReplyTest, JsonNumbersAndBooleansReadAsTheirTexts) {
  const GateReply reply =
      ParseGateReply(R"({"isWhiteDevice":true,"updateType":2,"target":"1.4.0","googleDeviceCount":99000})");
  EXPECT_TRUE(reply.isWhiteDevice);
  EXPECT_EQ(reply.updateType, UpdateType::PreHotUpdate);
  EXPECT_EQ(reply.googleDeviceCount, 99000);
  // Any other integer is kept as it is: the decision logs it and waits.
  EXPECT_EQ(
      static_cast<int>(ParseGateReply(R"({"isWhiteDevice":"false","updateType":7,"target":""})").updateType),
      7);
}

TEST(GateReplyTest, ABadReplyIsRefusedWithATextNamingTheKey) {
  struct Case {
    const char* body;
    const char* error;
  };
  for (const Case& c : {
           Case{"", "not JSON"},
           Case{"{\"isWhiteDevice\":", "not JSON"},
           Case{R"(["true","0","1.0.0"])", "not a JSON object: an array of 3 elements"},
           Case{R"("ok")", "not a JSON object"},
           Case{R"({"updateType":"0","target":"1.0.0"})", R"("isWhiteDevice" is missing)"},
           Case{R"({"isWhiteDevice":"false","target":"1.0.0"})", R"("updateType" is missing)"},
           Case{R"({"isWhiteDevice":"false","updateType":"0"})", R"("target" is missing)"},
           Case{R"({"isWhiteDevice":"false","updateType":"three","target":"1.0.0"})",
                R"("updateType" is not an integer)"},
           Case{R"({"isWhiteDevice":"false","updateType":"99999999999","target":"1.0.0"})",
                R"("updateType" is not an integer)"},
           Case{R"({"isWhiteDevice":"false","updateType":1.5,"target":"1.0.0"})",
                R"("updateType" is not an integer)"},
           Case{R"({"isWhiteDevice":"false","updateType":"0","target":"1.0"})",
                R"("target" is not a version)"},
           Case{R"({"isWhiteDevice":"false","updateType":"0","target":["1","0","0"]})",
                R"("target" is not a text: an array of 3 elements)"},
           Case{R"({"isWhiteDevice":{},"updateType":"0","target":"1.0.0"})",
                R"("isWhiteDevice" is not a text)"},
           Case{R"({"isWhiteDevice":"false","updateType":"0","target":"1.0.0","preDownload":"x"})",
                R"("preDownload" is not a version)"},
           Case{R"({"isWhiteDevice":"false","updateType":"0","target":"1.0.0","googleDeviceCount":"many"})",
                R"("googleDeviceCount" is not an integer)"},
       }) {
    SCOPED_TRACE(c.body);
    try {
      ParseGateReply(c.body);
      ADD_FAILURE() << "accepted";
    } catch (const GateReplyError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
  }
}

// A hostile gate: deep nesting is refused by the parse, and no error text copies the body.
TEST(GateReplyTest, AHugeOrDeeplyNestedReplyIsRefusedWithAShortText) {
  struct Case {
    const char* name;
    std::string body;
    const char* error;
  };
  const Case cases[] = {
      {"100,000 nested arrays", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64"},
      {"a long array", "[\"" + std::string(1 << 20, '1') + "\"]",
       "not a JSON object: an array of 1 elements"},
      {"a long key value",
       R"({"isWhiteDevice":"false","updateType":"0","target":{"x":")" + std::string(1 << 20, 'x') + R"("}})",
       R"("target" is not a text: an object of 1 members)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseGateReply(c.body);
      ADD_FAILURE() << "accepted";
    } catch (const GateReplyError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
      EXPECT_LT(std::string(e.what()).size(), 300u);
    }
  }
}

TEST(GateReplyTest, AnUpdateTargetMustBeThreePlainNumbersBecauseItNamesRemoteFiles) {
  struct Case {
    const char* updateType;
    const char* target;
    bool accepted;
  };
  for (const Case& c : {
           Case{"3", "2.5.31", true},
           Case{"2", "2.5.31", true},
           Case{"3", "", true},  // "0.0.0"
           Case{"3", " 2.5.31 ", true},
           Case{"3", "2.5.31.7", false},
           Case{"2", "2.-5.31", false},
           Case{"3", "2.+5.31", false},
           Case{"3", "2. 5.31", false},
           Case{"3", "2..31", false},
           // Without a download the same versions are only read.
           Case{"0", "2.5.31.7", true},
           Case{"1", "2.-5.31", true},
       }) {
    SCOPED_TRACE(std::string(c.updateType) + " " + c.target);
    const std::string body = std::string(R"({"isWhiteDevice":"false","updateType":")") + c.updateType +
                             R"(","target":")" + c.target + R"("})";
    if (c.accepted) {
      EXPECT_NO_THROW(ParseGateReply(body));
    } else {
      EXPECT_THROW(ParseGateReply(body), GateReplyError);
    }
  }
}

// This check does not trim: "1.2.3 " is refused here, although a reply with spaces around its
// target is accepted. The numbers may have several digits, but anything beyond three groups of
// digits with two dots between them fails, including a path such as "../1.2.3".
TEST(GateReplyTest, PlainVersionTexts) {
  for (const char* text : {"0.0.0", "1.2.3", "10.20.300"}) EXPECT_TRUE(IsPlainVersionText(text)) << text;
  for (const char* text :
       {"", "1.2", "1.2.3.", ".1.2.3", "1.2.3.4", "a.b.c", "1.2.3 ", "1..3", "1.2.-3", "../1.2.3"})
    EXPECT_FALSE(IsPlainVersionText(text)) << text;
}

}  // namespace
}  // namespace zt::update
