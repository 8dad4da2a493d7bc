// The development game server's answers to the example game, through the real socket client.
#include "devservers/greeting_handler.hpp"

#include <gtest/gtest.h>

#include "net/socket_fixture.hpp"
#include "protocol/protocol.pb.h"

namespace zt::net::testing {
namespace {

Bytes Serialized(const google::protobuf::MessageLite& message) {
  const std::string bytes = message.SerializeAsString();
  return Bytes(bytes.begin(), bytes.end());
}

// Puts the greeting handler behind the base fixture's server and collects the lines it logs.
class GreetingHandlerTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    // The handler is set after the base SetUp. The lock lets its log callback and the test use
    // log_ from different threads.
    server_.SetHandler(devservers::GreetingHandler(true, [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    }));
  }
  std::vector<std::string> Logged() {
    // Returns a copy made under the lock, so the caller can compare it without holding on to the
    // mutex.
    std::lock_guard lock(logMutex_);
    return log_;
  }

  std::mutex logMutex_;
  std::vector<std::string> log_;
};

// Sends a greeting, another message and a second greeting. The one between must not be counted, so
// the replies carry counts 1 and 2.
TEST_F(GreetingHandlerTest, GreetingsAreAnsweredWithTheirEchoAndACount) {
  Seen seen;
  ConnectAndWait(seen);
  example::Greeting greeting;
  greeting.set_text("hello");
  greeting.set_client_version("1.0.1");
  greeting.add_tags("a");
  greeting.add_tags("b");
  client_.WriteMessage(Serialized(greeting), "Greeting", 7);
  client_.WriteMessage(ToBytes("ping"), "Echo", 8);
  // Without a version the reply greets a \"player\" instead of naming the client.
  greeting.clear_client_version();
  client_.WriteMessage(Serialized(greeting), "Greeting", 9);
  // The checks below index three messages, so fewer must end the test here.
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.messages.size() == 3; }));

  const auto reply = [&](std::size_t i) {
    example::GreetingReply decoded;
    EXPECT_TRUE(
        decoded.ParseFromArray(seen.messages[i].Data.data(), static_cast<int>(seen.messages[i].Data.size())));
    return decoded;
  };
  EXPECT_EQ(seen.messages[0].MsgName, "GreetingReply");
  EXPECT_EQ(seen.messages[0].ReqId, 7);
  EXPECT_EQ(reply(0).text(), "welcome, client 1.0.1");
  EXPECT_EQ(reply(0).greetings(), 1);
  // Lite messages have no comparison, so their serialized bytes are compared. The expected
  // greeting is built anew because the sent one has since lost its version.
  EXPECT_EQ(reply(0).echo().SerializeAsString(), [] {
    example::Greeting first;
    first.set_text("hello");
    first.set_client_version("1.0.1");
    first.add_tags("a");
    first.add_tags("b");
    return first.SerializeAsString();
  }());
  // Other messages come back as they were sent.
  EXPECT_EQ(seen.messages[1], Message(2, "Echo", 8, ToBytes("ping")));
  EXPECT_EQ(seen.messages[2].ReqId, 9);
  EXPECT_EQ(reply(2).text(), "welcome, player");
  EXPECT_EQ(reply(2).greetings(), 2);
  EXPECT_EQ(Logged(), (std::vector<std::string>{"Greeting #7: hello", "Greeting #9: hello"}));
}

TEST_F(GreetingHandlerTest, AGreetingThatDoesNotParseEndsTheSession) {
  Seen seen;
  ConnectAndWait(seen);
  // Each 0xff byte says that another follows, so the first field's tag never ends and parsing
  // fails.
  client_.WriteMessage(ToBytes("\xff\xff\xff"), "Greeting", 3);
  // The server's end of the session is awaited first, then the client is pumped until it notices.
  // No reply may have arrived by then.
  ASSERT_TRUE(server_.WaitForEnded(1));
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) == 1; }));
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_EQ(Logged(), std::vector<std::string>{"Greeting #3 does not parse; closing the session"});
}

}  // namespace
}  // namespace zt::net::testing
