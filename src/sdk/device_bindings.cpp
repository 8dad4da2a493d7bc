// Script bindings of the device services: Zentharo.NotifyMgr and Zentharo.InGameWebView. Both are
// components scripts find through Instance (nil until one starts and once it is destroyed). A
// colour is an Engine.Color (any table with r, g, b and, 1 when absent, a).
#include "lua/kit.hpp"
#include "sdk/in_game_web_view.hpp"
#include "sdk/lua_bindings.hpp"
#include "sdk/notify_mgr.hpp"

namespace zt::sdk {
namespace {

Color ColorOf(const platform::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

void RegisterNotifyMgr(lua_State* L) {
  using N = NotifyMgr;
  lua::ClassBinder<N>(L, "Zentharo", "NotifyMgr")
      .Base<platform::Component>()
      .StaticProperty("Instance", &N::Instance)
      .StaticProperty("hexToken", &N::hexToken)
      .Property("tokenSent", &N::tokenSent)
      .Property("notifyReceive", &N::notifyReceive)
      .Method("SendNotify",
              [](N& mgr, std::int32_t id, std::int64_t delayMs, const std::string& title,
                 const std::string& content, const std::string& subMsg, const platform::Color& bgColor,
                 const std::string& bigIcon, const std::string& minIcon, const std::string& soundName,
                 const std::string& info) {
                mgr.SendNotify(id, delayMs, title, content, subMsg, ColorOf(bgColor), bigIcon, minIcon,
                               soundName, info);
              })
      .Method("StopNotify", &N::StopNotify)
      .Method("GetImgId", &N::GetImgId)
      .Method("StartCall", &N::StartCall)
      .Method("SendIOSNotify", &N::SendIOSNotify)
      .Method("StopIOSNotify", &N::StopIOSNotify);
}

void RegisterInGameWebView(lua_State* L) {
  using W = InGameWebView;
  lua::ClassBinder<W>(L, "Zentharo", "InGameWebView")
      .Base<platform::Component>()
      .StaticProperty("Instance", &W::Instance)
      .Property("Url", &W::Url)
      .Method("OpenUrl", &W::OpenUrl)
      .Method("SetUrl", &W::SetUrl)
      .Method("GoForward", &W::GoForward)
      .Method("GoBack", &W::GoBack)
      .Method("Reload", &W::Reload)
      .Method("Close", &W::Close);
}

}  // namespace

void RegisterDeviceServiceBindings(lua_State* L) {
  RegisterNotifyMgr(L);
  RegisterInGameWebView(L);
}

}  // namespace zt::sdk
