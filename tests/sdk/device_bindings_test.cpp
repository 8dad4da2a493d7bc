#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/java_vm.hpp"
#include "platform/webview/web_view_object.hpp"
#include "sdk/in_game_web_view.hpp"
#include "sdk/lua_bindings.hpp"
#include "sdk/notify_mgr.hpp"
#include "support/engine_fixture.hpp"

namespace zt::sdk {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class DeviceBindingsTest : public testing::EngineTest {
 protected:
  DeviceBindingsTest() {
    lua::RegisterEngineBindings(state_);
    RegisterSdkBindings(state_);
  }
  ~DeviceBindingsTest() override { platform::Java().Reset(); }

  lua::StateOwner state_;
};

TEST_F(DeviceBindingsTest, ScriptsDriveTheNotifyManagerThroughItsInstance) {
  platform::Java().Reset();
  platform::InstallNotificationPlugin("com.zentharo.notification.NotificationManager",
                                      "com.zentharo.notification.NotificationAction");
  auto object = platform::GameObject::Create("Notify");
  auto mgr = object->AddComponent<NotifyMgr>();
  lua::Run(state_, "assert(Zentharo.NotifyMgr.Instance == nil)", "before");
  Step();
  platform::Trace().Clear();
  lua::Run(state_, R"(
    local N = Zentharo.NotifyMgr
    local m = N.Instance
    m:SendNotify(1, 5000, "t", "c", "s", {r = 2, g = -1, b = 0.5, a = 1}, "big", "min", "snd", "info")
    m:StopNotify(7)
    assert(m:GetImgId("x") == 0)
    m:SendIOSNotify("c", "t", 5, 1, 2, false)
    m.tokenSent = true
    N.hexToken = "ab"
  )",
           "notify");
  EXPECT_TRUE(mgr->tokenSent);
  EXPECT_EQ(NotifyMgr::hexToken, "ab");
  const auto texts = platform::Trace().Texts("java");
  EXPECT_THAT(texts, Contains(HasSubstr(R"("big", "min", 16711808, )")));

  // The colour reads as an Engine.Color: any table with r, g, b; a colour missing one is refused.
  platform::Trace().Clear();
  lua::Run(state_, R"(
    local m = Zentharo.NotifyMgr.Instance
    m:SendNotify(2, 0, "t", "c", "s", Engine.Color.New(0, 1, 0), "big", "min", "snd", "info")
    m:SendNotify(3, 0, "t", "c", "s", {r = 0, g = 0, b = 1}, "big", "min", "snd", "info")
    assert(not pcall(m.SendNotify, m, 4, 0, "t", "c", "s", {r = 1, g = 1}, "big", "min", "snd", "info"))
  )",
           "colours");
  EXPECT_THAT(platform::Trace().Texts("java"), Contains(HasSubstr(R"("big", "min", 65280, )")));
  EXPECT_THAT(platform::Trace().Texts("java"), Contains(HasSubstr(R"("big", "min", 255, )")));
  EXPECT_THAT(texts, Contains(HasSubstr("CancelPendingNotification(I)V(7)")));
  platform::DestroyImmediate(object);
  lua::Run(state_, "assert(Zentharo.NotifyMgr.Instance == nil)", "after");
  NotifyMgr::hexToken.clear();
}

TEST_F(DeviceBindingsTest, ScriptsOpenAndCloseTheWebView) {
  platform::GameObject::Create("Web")->AddComponent<InGameWebView>();
  Step();
  platform::Trace().Clear();
  lua::Run(state_, R"(
    local w = Zentharo.InGameWebView.Instance
    w:SetUrl("http://a b")
    assert(w.Url == "http://a b")
    w:OpenUrl(false)
    w:Reload()
    w:Close()
  )",
           "web");
  EXPECT_THAT(platform::Trace().Texts("webview"), Contains("webview:WebViewObject.LoadURL(http://a%20b)"));
  auto view = platform::GameObject::Find("WebViewObject")->GetComponent<platform::WebViewObject>();
  EXPECT_FALSE(view->GetVisibility());
}

}  // namespace
}  // namespace zt::sdk
