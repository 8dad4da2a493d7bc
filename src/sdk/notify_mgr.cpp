/*
 * Schedules and cancels local notifications for scripts and passes the plug-in's reports back to
 * them. Requests go out through the static functions of LocalNotification; reports come in by name
 * through the operations registered in Awake and leave as Lua events through the callLuaEvent
 * hook. Awake registers those names before Start publishes the component in Instance.
 */
#include "sdk/notify_mgr.hpp"

#include <cmath>

#include "sdk/local_notification.hpp"
#include "util/hooks.hpp"

namespace zt::sdk {

namespace {

// Clamped to 0..1, times 255, halves to the even neighbour.
std::uint8_t Component8(float value) {
  // fmax returns the other operand when one is NaN, so a NaN component ends as 0 and the cast
  // below stays in range.
  const float clamped = std::fmin(std::fmax(value, 0.0f), 1.0f);
  return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}

Color32 To32(const Color& c) {
  return {Component8(c.r), Component8(c.g), Component8(c.b), Component8(c.a)};
}

void RaiseLuaEvent(const std::string& name, const std::string& argument) {
  // With no hook installed the report is dropped without a message.
  auto& raise = util::DeviceUtilHooks().callLuaEvent;
  if (raise) raise(name, argument);
}

}  // namespace

void NotifyMgr::Awake() {
  RegisterOperation("OnAction", [this](const std::string& info) { OnAction(info); });
  RegisterOperation("SetToken", [this](const std::string& token) { SetToken(token); });
}

void NotifyMgr::Start() {
  Instance = platform::HandleOf(this);
}

void NotifyMgr::SendNotify(std::int32_t id, std::int64_t delayMs, const std::string& title,
                           const std::string& content, const std::string& subMsg, const Color& bgColor,
                           const std::string& bigIcon, const std::string& minIcon,
                           const std::string& soundName, const std::string& info) {
  // info travels as the action's identifier, and passing this names the scene object whose
  // OnAction gets the tap.
  const LocalNotification::Action action(info, title, this);
  LocalNotification::SendNotification(id, delayMs, title, content, subMsg, {}, To32(bgColor), true, false,
                                      false, bigIcon, minIcon, soundName, "default", action);
}

void NotifyMgr::StopNotify(std::int32_t id) {
  LocalNotification::CancelNotification(id);
}

std::int32_t NotifyMgr::GetImgId(const std::string& img) {
  return LocalNotification::GetImgId(img);
}

void NotifyMgr::StartCall() {
  LocalNotification::OpenPanelCallback();
}

void NotifyMgr::OnAction(const std::string& info) {
  RaiseLuaEvent("ClickNotify", info);
}

void NotifyMgr::SetToken(const std::string& token) {
  RaiseLuaEvent("SetToken", token);
}

}  // namespace zt::sdk
