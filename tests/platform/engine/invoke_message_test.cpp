// Delayed invocation by operation name, and messages sent to a named object from any thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {
namespace {

using platform::Component;
using platform::GameObject;
using platform::Handle;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The invocation tests share one host component whose operations write their name and the frame
// number to fired, so a test checks both what ran and when. Invoke and SendMessage only queue
// work; the operations run later, inside Step. The message tests build their own targets and send
// from the test thread or from others, which they join before stepping so that the outcome does
// not depend on timing.
class InvokeTest : public EngineTest {
 protected:
  InvokeTest() {
    host->RegisterOperation("executeRestart", [this] { fired.push_back("executeRestart@" + Frame()); });
    host->RegisterOperation("DelayCheckUpdate", [this] { fired.push_back("DelayCheckUpdate@" + Frame()); });
  }
  static std::string Frame() { return std::to_string(platform::Time::FrameCount()); }

  // This initializer runs once the EngineTest base is constructed and before SetUp, so objects can
  // be created this early.
  Handle<Component> host = GameObject::Create("Main")->AddComponent<Component>();
  std::vector<std::string> fired;
};

TEST_F(InvokeTest, FiresAfterTheDelayInScaledTime) {
  host->Invoke("DelayCheckUpdate", 1.0);
  EXPECT_TRUE(host->IsInvoking("DelayCheckUpdate"));
  Step(29);
  EXPECT_THAT(fired, IsEmpty());
  // The default step is 1/30 s, so 29 frames reach 0.967 s and the 30th reaches the full second.
  Step(1);
  EXPECT_THAT(fired, ElementsAre("DelayCheckUpdate@30"));
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(InvokeTest, ZeroOrNegativeDelayFiresNextFrameWhateverTheTimeScale) {
  for (double delay : {0.0, -1.0}) {
    fired.clear();
    platform::Time::SetTimeScale(0);
    // Scaled time stands still here, so a delay of zero or less cannot depend on the clock moving;
    // it means the next frame.
    host->Invoke("executeRestart", delay);
    Step();
    EXPECT_EQ(fired.size(), 1u) << delay;
  }
}

TEST_F(InvokeTest, PositiveDelayWaitsWhileTimeIsStopped) {
  platform::Time::SetTimeScale(0);
  host->Invoke("DelayCheckUpdate", 0.1);
  Step(100);
  EXPECT_THAT(fired, IsEmpty());
  platform::Time::SetTimeScale(1);
  Step(3);
  // Frames keep counting while time is stopped: 100 frames add nothing to the delay, then 3 frames
  // of 1/30 s make up the 0.1 s.
  EXPECT_THAT(fired, ElementsAre("DelayCheckUpdate@103"));
}

TEST_F(InvokeTest, InvokeFromAnInvocationWaitsForTheNextFrame) {
  host->RegisterOperation("again", [this] {
    fired.push_back("again@" + Frame());
    // The size is read after the push, so the first and second runs invoke again and the third
    // does not. If a new invocation ran in the same frame, all three entries would read again@1.
    if (fired.size() < 3) host->Invoke("again", 0);
  });
  host->Invoke("again", 0);
  Step(5);
  EXPECT_THAT(fired, ElementsAre("again@1", "again@2", "again@3"));
}

TEST_F(InvokeTest, CancelByNameOrAll) {
  host->Invoke("executeRestart", 0.5);
  host->Invoke("DelayCheckUpdate", 0.5);
  host->CancelInvoke("executeRestart");
  EXPECT_FALSE(host->IsInvoking("executeRestart"));
  EXPECT_TRUE(host->IsInvoking());
  Step(15);
  EXPECT_THAT(fired, ElementsAre("DelayCheckUpdate@15"));

  fired.clear();
  host->Invoke("executeRestart", 0);
  host->Invoke("DelayCheckUpdate", 0);
  // Without a name this drops both pending invocations, even those due in the very next frame.
  host->CancelInvoke();
  Step();
  EXPECT_THAT(fired, IsEmpty());
}

TEST_F(InvokeTest, AnInvocationMayCancelAnotherDueInTheSameFrame) {
  // This runs first because it was invoked first. The other invocation is already due by then, so
  // the engine has to honour a cancel made while it is working through the due ones.
  host->RegisterOperation("first", [this] { host->CancelInvoke("DelayCheckUpdate"); });
  host->Invoke("first", 0);
  host->Invoke("DelayCheckUpdate", 0);
  Step();
  EXPECT_THAT(fired, IsEmpty());
}

TEST_F(InvokeTest, DestroyedHostDropsItsInvocations) {
  host->Invoke("executeRestart", 0);
  platform::DestroyImmediate(host);
  Step();
  EXPECT_THAT(fired, IsEmpty());
}

TEST_F(InvokeTest, UnknownOperationIsAWarningWhenItFires) {
  host->Invoke("nothing", 0);
  Step();
  // Invoke accepts the unknown name without throwing. The warning names the component type and the
  // operation, not the host object Main.
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Warning),
              ElementsAre("Trying to Invoke method: Component.nothing couldn't be called."));
}

class MessageTest : public EngineTest {};

TEST_F(MessageTest, MessageFromAnotherThreadArrivesInTheNextFrame) {
  auto target = GameObject::Create("SdkListener");
  std::vector<std::string> received;
  auto a = target->AddComponent<Component>();
  auto b = target->AddComponent<Component>();
  auto deaf = target->AddComponent<Component>();
  a->RegisterOperation("OnLogin", [&](const std::string& text) { received.push_back("a:" + text); });
  b->RegisterOperation("OnLogin", [&](const std::string& text) { received.push_back("b:" + text); });
  std::thread sender([] { platform::SendMessage("SdkListener", "OnLogin", R"({"code":0})"); });
  sender.join();
  // The message is queued by now, but nothing has run on the sending thread.
  EXPECT_THAT(received, IsEmpty());
  Step();
  EXPECT_THAT(received, ElementsAre(R"(a:{"code":0})", R"(b:{"code":0})"));
  Step();
  // The second frame shows that a message is delivered once and then dropped from the queue.
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(MessageTest, MissingObjectOrOperationIsOnlyAWarning) {
  GameObject::Create("Listener")->AddComponent<Component>();
  platform::SendMessage("Nobody", "OnLogin", "x");
  platform::SendMessage("Listener", "OnPay", "y");
  Step();
  auto warnings = platform::Console().Messages(platform::LogType::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("Nobody"));
  EXPECT_THAT(warnings[1], ::testing::HasSubstr("OnPay"));
  EXPECT_TRUE(platform::Console().Messages(platform::LogType::Exception).empty());
}

TEST_F(MessageTest, ManyThreadsLoseNothing) {
  auto target = GameObject::Create("Sink")->AddComponent<Component>();
  int count = 0;
  // A plain int is enough, as the operation runs inside Step, after the four senders have been
  // joined. They send 4 * 250 = 1000 messages.
  target->RegisterOperation("Hit", [&] { ++count; });
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t)
    senders.emplace_back([] {
      for (int i = 0; i < 250; ++i) platform::SendMessage("Sink", "Hit");
    });
  for (auto& s : senders) s.join();
  Step();
  EXPECT_EQ(count, 1000);
}

}  // namespace
}  // namespace zt::testing
