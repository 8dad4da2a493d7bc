/*
 * Sends, cancels and clears local notifications through static calls on a Java manager class. The
 * overload that takes seconds converts the delay, draws an id and hands over to the overload that
 * takes an id and milliseconds; repeating notifications have their own call. Each send turns its
 * action into a fresh Java object. The two Java class names are read from the configuration on
 * first use and then kept, so the hook has to be set before that. No list of sent ids is kept
 * here, so a caller that wants to cancel must remember the returned id.
 */
#include "sdk/local_notification.hpp"

#include <cstdint>
#include <limits>

#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/random.hpp"
#include "platform/java/java_object.hpp"
#include "sdk/hooks.hpp"

namespace zt::sdk {

namespace {

using platform::JavaClass;
using platform::JavaObject;

// SetRepeatingNotification expects a small icon as well, but SendRepeatingNotification has no
// parameter for it; this name fills the place that minIcon has in SendNotification.
constexpr const char* kRepeatingSmallIcon = "notify_icon_small";

// Falls back in three cases: no hook is set, the hook answers null, or it answers an empty text.
std::string ConfiguredClass(std::string_view key, const char* fallback) {
  auto& read = Hooks().configValue;
  util::NullableText value = read ? read(key) : util::NullableText();
  return value && !value->empty() ? *value : std::string(fallback);
}

// Switches go to Java as 32-bit 1 or 0. Passing the bool itself would change the argument type the
// Java call is made with.
std::int32_t Flag(bool on) {
  return on ? 1 : 0;
}

JavaClass Manager() {
  return JavaClass(LocalNotification::fullClassName());
}

// The Java action object: a fresh instance with its six fields set in the plug-in's order.
JavaObject PopulateActions(const LocalNotification::Action& action) {
  JavaObject object = JavaObject::New(LocalNotification::actionClassName());
  object.Call("setIdentifier", action.Identifier);
  object.Call("setTitle", action.Title);
  object.Call("setIcon", action.Icon);
  object.Call("setForeground", action.Foreground);
  object.Call("setGameObject", action.GameObject);
  object.Call("setHandlerMethod", action.HandlerMethod);
  return object;
}

}  // namespace

// With a handler, the action names the owner's game object as it is called at this moment and the
// method "OnAction"; a later rename is not followed. Without one, both fields keep their defaults.
LocalNotification::Action::Action(std::string identifier, std::string title,
                                  const platform::Component* handler)
    : Identifier(std::move(identifier)), Title(std::move(title)) {
  if (handler) {
    GameObject = handler->Owner().Name();
    HandlerMethod = "OnAction";
  }
}

// The static is filled on the first call, and C++ makes that initialization happen once even with
// several threads. A setting changed later has no effect on the name.
const std::string& LocalNotification::fullClassName() {
  static const std::string name =
      ConfiguredClass("NotificationManagerClass", LocalNotification::kDefaultManagerClass);
  return name;
}

// Fixed on first use like the manager's name, but under its own key, so one class can be
// configured while the other keeps its default.
const std::string& LocalNotification::actionClassName() {
  static const std::string name =
      ConfiguredClass("NotificationActionClass", LocalNotification::kDefaultActionClass);
  return name;
}

// The delay is already in milliseconds and is passed on unchanged. The returned id is the one the
// caller gave, which says nothing about whether the notification was shown.
std::int32_t LocalNotification::SendNotification(std::int32_t id, std::int64_t delayMs,
                                                 const std::string& title, const std::string& message,
                                                 const std::string& subMsg, const std::string& /*img*/,
                                                 Color32 bgColor, bool sound, bool vibrate, bool lights,
                                                 const std::string& bigIcon, const std::string& minIcon,
                                                 const std::string& soundName, const std::string& channel,
                                                 const Action& action) {
  JavaClass manager = Manager();
  platform::Console().Log("=================Call Java==SetNotification===================");
  // The Java arguments go by position and not in the order of this function's parameters:
  // soundName, for instance, sits between the sound and vibrate flags. Neighbouring texts and
  // numbers share a type, so a swap would still compile.
  manager.CallStatic("SetNotification", id, delayMs, title, message, subMsg, Flag(sound), soundName,
                     Flag(vibrate), Flag(lights), bigIcon, minIcon, bgColor.ToInt(),
                     platform::Application::Identifier(), channel, PopulateActions(action));
  return id;
}

// The first integer is a delay in seconds here, but an id in the other overload. Thirty days are
// 2,592,000 seconds, or 2,592,000,000 milliseconds, while a 32-bit value ends at 2,147,483,647.
std::int32_t LocalNotification::SendNotification(std::int32_t delaySeconds, const std::string& title,
                                                 const std::string& message, const std::string& subMsg,
                                                 const std::string& img, Color32 bgColor, bool sound,
                                                 bool vibrate, bool lights, const std::string& bigIcon,
                                                 const std::string& minIcon, const std::string& soundName,
                                                 const std::string& channel, const Action& action) {
  // In 64 bits: a month of seconds is past the 32-bit range of milliseconds.
  const std::int64_t delayMs = std::int64_t{delaySeconds} * 1000;
  // The extra leading id selects the overload above, which returns it, so the caller learns which
  // id was drawn.
  return SendNotification(RandomId(), delayMs, title, message, subMsg, img, bgColor, sound, vibrate, lights,
                          bigIcon, minIcon, soundName, channel, action);
}

// Delay and timeout are both in milliseconds, with no conversion from seconds. In the Java call
// the timeout comes after the three texts, not next to the delay as in the parameters here.
std::int32_t LocalNotification::SendRepeatingNotification(
    std::int32_t id, std::int64_t delayMs, std::int64_t timeoutMs, const std::string& title,
    const std::string& message, const std::string& subMsg, const std::string& /*img*/, Color32 bgColor,
    bool sound, bool vibrate, bool lights, const std::string& bigIcon, const std::string& soundName,
    const std::string& channel, const Action& action) {
  Manager().CallStatic("SetRepeatingNotification", id, delayMs, title, message, subMsg, timeoutMs,
                       Flag(sound), soundName, Flag(vibrate), Flag(lights), bigIcon,
                       std::string(kRepeatingSmallIcon), bgColor.ToInt(), platform::Application::Identifier(),
                       channel, PopulateActions(action));
  return id;
}

// Takes the id that a send method returned; for the overload that draws its own, that return value
// is the only place to learn it.
void LocalNotification::CancelNotification(std::int32_t id) {
  Manager().CallStatic("CancelPendingNotification", id);
}

void LocalNotification::ClearNotifications() {
  Manager().CallStatic("ClearShowingNotifications");
}

std::int32_t LocalNotification::GetImgId(const std::string& img) {
  return Manager().CallStatic<std::int32_t>("GetImgId", img);
}

void LocalNotification::CreateChannel(const std::string& identifier, const std::string& name,
                                      const std::string& description, Color32 lightColor, bool enableLights,
                                      const std::string& soundName, Importance importance, bool vibrate,
                                      const std::vector<std::int64_t>& vibrationPattern) {
  // The importance goes over as its underlying number, so the enumerators' values, not their
  // names, have to agree with the Java side. The colour is packed into one integer, and the
  // application's identifier comes last.
  Manager().CallStatic("CreateChannel", identifier, name, description, static_cast<std::int32_t>(importance),
                       soundName, Flag(enableLights), lightColor.ToInt(), Flag(vibrate), vibrationPattern,
                       platform::Application::Identifier());
}

void LocalNotification::OpenPanelCallback() {
  Manager().CallStatic("CallLuaFun");
}

std::int32_t LocalNotification::RandomId() {
  // The lower bound of 0 keeps drawn ids from being negative. Ids are random and not counted up,
  // so their order says nothing about which notification came first.
  return platform::Random::Range(0, std::numeric_limits<std::int32_t>::max());
}

}  // namespace zt::sdk
