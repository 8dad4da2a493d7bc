#pragma once
// The scene component that scripts schedule local notifications through, and that receives the
// notification plug-in's reports by name ("OnAction" for a tapped notification, "SetToken" for the
// push token), raising them as Lua events. The iOS calls do nothing on Android.
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace zt::sdk {

// A colour as scripts give it: components in 0..1.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

class NotifyMgr : public platform::Component {
 public:
  // The last NotifyMgr that started; reads empty once it is destroyed.
  static inline platform::Handle<NotifyMgr> Instance;
  // Only scripts read or write it.
  static inline std::string hexToken;

  bool tokenSent = false;
  bool notifyReceive = false;

  void Awake() override;
  void Start() override;

  // Sound on, vibration and lights off, channel "default"; a tap reports `info` to OnAction.
  void SendNotify(std::int32_t id, std::int64_t delayMs, const std::string& title, const std::string& content,
                  const std::string& subMsg, const Color& bgColor, const std::string& bigIcon,
                  const std::string& minIcon, const std::string& soundName, const std::string& info);
  void StopNotify(std::int32_t id);
  std::int32_t GetImgId(const std::string& img);
  void StartCall();

  // The plug-in's reports: the Lua events "ClickNotify" and "SetToken".
  void OnAction(const std::string& info);
  void SetToken(const std::string& token);

  void SendIOSNotify(const std::string& /*content*/, const std::string& /*title*/, std::int64_t /*delay*/,
                     std::int32_t /*notifyId*/, std::int32_t /*notifyCfgId*/, bool /*isRepeat*/) {}
  void StopIOSNotify() {}
};

// The iOS scheduler: inert on Android.
class LocalNotificationIOS : public platform::Component {
 public:
  // Notification id to message text; nothing fills it on Android.
  static inline std::map<std::int32_t, std::string> notifications;
};

}  // namespace zt::sdk
