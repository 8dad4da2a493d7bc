/*
 * Sends messages by object name and operation name and checks that they wait until the engine's
 * next frame, then reach the components on that object that registered the operation. Listeners
 * write into a vector owned by the test, so both the order and the number of deliveries can be
 * compared. Trace() and Java() hold state that outlives a single call, so the tests that read them
 * clear them first.
 */
#include "platform/java/scene_message.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"
#include "platform/java/android_player.hpp"

namespace zt::platform {
namespace {

// The operation captures the log by reference, so the vector must be alive whenever a message is
// delivered; the name is copied because the constructor argument is gone by then.
class Listener : public Component {
 public:
  Listener(std::vector<std::string>& log, std::string name) {
    RegisterOperation("OnLoginSuccess", [&log, name](const std::string& text) {
      log.push_back(name + ".OnLoginSuccess(" + text + ")");
    });
  }
};

class Bystander : public Component {};

TEST(SceneMessageTest, ReachesEveryComponentWithTheOperationInTheNextFrame) {
  Engine engine;
  Trace().Clear();
  std::vector<std::string> log;
  auto handler = GameObject::Create("ZentharoSDKEventHandler");
  handler->AddComponent<Listener>(log, "first");
  handler->AddComponent<Bystander>();
  handler->AddComponent<Listener>(log, "second");
  GameObject::Create("Other")->AddComponent<Listener>(log, "other");

  // Joining before the check orders the thread's work before the read of the log, and guarantees
  // that the message is already waiting when the frame runs.
  std::thread javaThread(
      [] { UnitySendMessage("ZentharoSDKEventHandler", "OnLoginSuccess", "{\"uid\":\"7\"}"); });
  javaThread.join();
  EXPECT_TRUE(log.empty());  // nothing runs on the sending thread

  engine.RunFrame();

  EXPECT_EQ(log, (std::vector<std::string>{"first.OnLoginSuccess({\"uid\":\"7\"})",
                                           "second.OnLoginSuccess({\"uid\":\"7\"})"}));
  // The trace escapes quotes inside an argument, so each quote of the JSON text appears there as a
  // backslash and a quote.
  EXPECT_NE(Trace().Find("java:UnitySendMessage(\"ZentharoSDKEventHandler\", \"OnLoginSuccess\", "
                         "\"{\\\"uid\\\":\\\"7\\\"}\")"),
            CallTrace::npos)
      << Trace().Dump();
  engine.RunFrame();
  EXPECT_EQ(log.size(), 2u);  // delivered once
}

TEST(SceneMessageTest, UnknownObjectOrOperationIsDropped) {
  Engine engine;
  std::vector<std::string> log;
  GameObject::Create("Target")->AddComponent<Listener>(log, "t");

  UnitySendMessage("Missing", "OnLoginSuccess", "x");
  UnitySendMessage("Target", "onloginsuccess", "x");  // operation names are case-sensitive
  engine.RunFrame();

  EXPECT_TRUE(log.empty());
}

TEST(SceneMessageTest, JavaReplyCanCallBackIntoTheScene) {
  Engine engine;
  Java().Reset();
  Trace().Clear();
  std::vector<std::string> log;
  GameObject::Create("ZentharoSDKEventHandler")->AddComponent<Listener>(log, "h");
  auto android = InstallAndroidPlayer();
  android.activityClass->Method("requestLogin", ExpandSignature("(S)V"), [](const JavaCall& call) {
    UnitySendMessage("ZentharoSDKEventHandler", "OnLoginSuccess", call.Text(0));
    return JavaValue{};
  });

  CurrentActivity().Call("requestLogin", "google");
  engine.RunFrame();

  EXPECT_EQ(log, (std::vector<std::string>{"h.OnLoginSuccess(google)"}));
  auto texts = Trace().Texts("java");
  // The first entry is not compared. The request is traced before its body runs, so it precedes
  // the reply it triggers.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1],
            "java:com.unity3d.player.UnityPlayerActivity.requestLogin(Ljava/lang/String;)V(\"google\")");
  EXPECT_EQ(texts[2], "java:UnitySendMessage(\"ZentharoSDKEventHandler\", \"OnLoginSuccess\", \"google\")");
  Java().Reset();
}

}  // namespace
}  // namespace zt::platform
