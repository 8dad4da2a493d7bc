#include "sdk/local_notification.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/java_vm.hpp"
#include "platform/java/scene_message.hpp"
#include "sdk/java_calls.hpp"
#include "sdk/notify_mgr.hpp"
#include "util/hooks.hpp"

namespace zt::sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kManager = "com.zentharo.notification.NotificationManager";
constexpr const char* kAction = "com.zentharo.notification.NotificationAction";

class NotificationTest : public ::testing::Test {
 protected:
  NotificationTest() {
    platform::Java().Reset();
    plugin_ = platform::InstallNotificationPlugin(kManager, kAction);
    platform::Application::State().identifier = "com.zentharo.test";
    util::DeviceUtilHooks().callLuaEvent = [this](const std::string& name, const std::string& argument) {
      events_.push_back(name + "(" + argument + ")");
    };
    platform::Trace().Clear();
    platform::Console().ClearEntries();
  }
  ~NotificationTest() override {
    util::RestoreDefaultDeviceHooks();
    platform::Java().Reset();
  }

  // Java calls in short form, the class names dropped:
  //   static SetNotification(IJ...)V 1, 5000L, ...
  static std::vector<std::string> JavaCalls() {
    std::vector<std::string> calls;
    for (const auto& entry : platform::Trace().Entries()) {
      if (entry.layer != "java") continue;
      std::string call = testing::ShortSignature(entry.call);
      for (const std::string& name : {std::string(kManager) + ".", std::string(kAction) + "."})
        if (auto at = call.find(name); at != std::string::npos) call.erase(at, name.size());
      calls.push_back(entry.detail.empty() ? call : call + " " + entry.detail);
    }
    return calls;
  }

  static LocalNotification::Action Tap() { return LocalNotification::Action("i", "t"); }

  platform::Engine engine_;
  platform::NotificationPlugin plugin_;
  std::vector<std::string> events_;
};

TEST_F(NotificationTest, SendNotifyBuildsTheActionAndSendsFixedFlagsAndTheColour) {
  auto mgr = platform::GameObject::Create("Notify")->AddComponent<NotifyMgr>();
  mgr->SendNotify(1, 5000, "t", "c", "s", {1, 0.5f, 0, 1}, "big", "min", "snd", "info");
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              ElementsAre("=================Call Java==SetNotification==================="));
  EXPECT_THAT(
      JavaCalls(),
      ElementsAre("<init>()V", R"(setIdentifier(S)V "info")", R"(setTitle(S)V "t")", "setIcon(S)V null",
                  "setForeground(Z)V true", R"(setGameObject(S)V "Notify")",
                  R"(setHandlerMethod(S)V "OnAction")",
                  "static SetNotification(IJSSSISIISSISSLcom/zentharo/notification/NotificationAction;)V "
                  R"(1, 5000L, "t", "c", "s", 1, "snd", 0, 0, "big", "min", 16744448, )"
                  R"("com.zentharo.test", "default", <com.zentharo.notification.NotificationAction>)"));
}

TEST_F(NotificationTest, ColoursAreClampedAndRoundedHalfToEven) {
  struct Case {
    Color colour;
    std::string sent;
  };
  const Case cases[] = {
      {{1, 0.5f, 0, 1}, "16744448"},  // 127.5 goes to 128
      {{2, -1, 0.5f, 1}, "16711808"},
      {{0, 0, 0, 0}, "0"},
  };
  auto mgr = platform::GameObject::Create("Notify")->AddComponent<NotifyMgr>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    platform::Trace().Clear();
    mgr->SendNotify(1, 0, "t", "c", "s", c.colour, "big", "min", "snd", "info");
    EXPECT_THAT(JavaCalls().back(), ::testing::HasSubstr(R"("min", )" + c.sent + R"(, "com.zentharo.test")"));
  }
}

TEST_F(NotificationTest, PluginReportsRaiseLuaEventsAtTheNextFrame) {
  auto object = platform::GameObject::Create("Notify");
  object->AddComponent<NotifyMgr>();
  platform::UnitySendMessage("Notify", "OnAction", "info");
  platform::UnitySendMessage("Notify", "SetToken", "k");
  EXPECT_THAT(events_, IsEmpty());
  engine_.RunFrame();
  EXPECT_THAT(events_, ElementsAre("ClickNotify(info)", "SetToken(k)"));
}

TEST_F(NotificationTest, InstanceIsTheStartedManagerUntilItIsDestroyed) {
  auto object = platform::GameObject::Create("Notify");
  auto mgr = object->AddComponent<NotifyMgr>();
  engine_.RunFrame();
  EXPECT_EQ(NotifyMgr::Instance.Get(), mgr.Get());
  platform::DestroyImmediate(object);
  EXPECT_EQ(NotifyMgr::Instance.Get(), nullptr);
}

TEST_F(NotificationTest, ManagerOperationsAreOneCallEach) {
  plugin_.manager->Static("GetImgId", platform::ExpandSignature("(S)I"),
                          platform::JavaStubClass::Returns(std::int32_t{42}));
  auto mgr = platform::GameObject::Create("Notify")->AddComponent<NotifyMgr>();
  mgr->StopNotify(7);
  mgr->StartCall();
  EXPECT_EQ(mgr->GetImgId("x"), 42);
  LocalNotification::ClearNotifications();
  EXPECT_THAT(JavaCalls(), ElementsAre("static CancelPendingNotification(I)V 7", "static CallLuaFun()V",
                                       R"(static GetImgId(S)I "x")", "static ClearShowingNotifications()V"));
}

TEST_F(NotificationTest, SecondsAndSpansBecomeMillisecondsInSixtyFourBits) {
  struct Case {
    std::int32_t delaySeconds;
    std::string delaySent;
  };
  const Case cases[] = {{3, "3000L"}, {2592000, "2592000000L"}};  // the second is past 32 bits
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delaySent);
    platform::Trace().Clear();
    const std::int32_t id = LocalNotification::SendNotification(
        c.delaySeconds, "t", "m", "s", "img", {}, true, false, true, "big", "min", "snd", "ch", Tap());
    EXPECT_GE(id, 0);
    EXPECT_THAT(JavaCalls().back(), ::testing::HasSubstr(")V " + std::to_string(id) + ", " + c.delaySent +
                                                         R"(, "t", "m", "s", 1, )"
                                                         R"("snd", 0, 1, "big", "min", 0, )"));
  }

  platform::Trace().Clear();
  using namespace std::chrono_literals;
  EXPECT_EQ(LocalNotification::SendRepeatingNotification(5, 90s, 1h, "t", "m", "s", "img", {0, 0, 255, 0},
                                                         false, true, false, "big", "snd", "ch", Tap()),
            5);
  EXPECT_THAT(JavaCalls().back(),
              ::testing::HasSubstr(R"()V 5, 90000L, "t", "m", "s", 3600000L, 0, "snd", 1, 0, "big", )"
                                   R"("notify_icon_small", 255, "com.zentharo.test", "ch", <)"));
  // Part seconds are dropped.
  const std::int32_t id = LocalNotification::SendRepeatingNotification(
      1500ms, 2min, "t", "m", "s", "img", {}, true, true, true, "big", "snd", "ch", Tap());
  EXPECT_GE(id, 0);
  EXPECT_THAT(JavaCalls().back(),
              ::testing::HasSubstr(")V " + std::to_string(id) + R"(, 1000L, "t", "m", "s", 120000L)"));
}

TEST_F(NotificationTest, NewIdsComeFromTheEngineGeneratorSoASeedRepeatsThem) {
  std::vector<std::int32_t> ids;
  for (int round = 0; round < 2; ++round) {
    platform::Random::InitState(1234);
    ids.push_back(LocalNotification::SendNotification(3, "t", "m", "s", "img", {}, true, false, true, "big",
                                                      "min", "snd", "ch", Tap()));
    ids.push_back(LocalNotification::SendRepeatingNotification(
        std::chrono::seconds(1), std::chrono::seconds(2), "t", "m", "s", "img", {}, true, true, true, "big",
        "snd", "ch", Tap()));
  }
  platform::Random::InitState(1234);
  const std::int32_t first = platform::Random::Range(0, std::numeric_limits<std::int32_t>::max());
  const std::int32_t second = platform::Random::Range(0, std::numeric_limits<std::int32_t>::max());
  EXPECT_THAT(ids, ElementsAre(first, second, first, second));
  EXPECT_NE(first, second);
}

TEST_F(NotificationTest, CreateChannelSendsItsTenArgumentsInOrder) {
  LocalNotification::CreateChannel("id", "name", "desc", {1, 2, 3, 4}, true, "snd",
                                   LocalNotification::Importance::High, false, {100, 200});
  EXPECT_THAT(JavaCalls(),
              ElementsAre(R"(static CreateChannel(SSSISIII[JS)V "id", "name", "desc", 4, "snd", 1, )"
                          R"(66051, 0, long[]{100, 200}, "com.zentharo.test")"));
}

TEST_F(NotificationTest, AFailingJavaCallReachesTheCaller) {
  platform::Java().Unregister(kManager);
  EXPECT_THROW(LocalNotification::CancelNotification(1), platform::JavaException);
}

}  // namespace
}  // namespace zt::sdk
