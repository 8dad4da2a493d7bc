#pragma once
// Local notifications on Android: each operation is one static call of the notification plug-in's
// manager class (a fresh class handle per call). Flags travel as int 1/0, colours as
// r * 65536 + g * 256 + b, delays and time-outs as long milliseconds. Nothing here checks its
// arguments or the plug-in's answer; a failing Java call reaches the caller. Main thread only.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt::platform {
class Component;
}

namespace zt::sdk {

// A colour in 8-bit components; alpha travels nowhere.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  std::int32_t ToInt() const { return r * 65536 + g * 256 + b; }
};

class LocalNotification {
 public:
  // The channel importance codes the plug-in expects.
  enum class Importance : std::int32_t { None = 0, Min = 1, Low = 2, Default = 3, High = 4, Max = 5 };

  // A tap or button action: the plug-in reports it by calling HandlerMethod on the scene object
  // named GameObject.
  struct Action {
    std::string Identifier;
    std::string Title;
    std::optional<std::string> Icon;  // never set here: travels as a null text
    bool Foreground = true;
    std::string GameObject;
    std::string HandlerMethod;

    // A handler names its scene object and "OnAction".
    Action(std::string identifier, std::string title, const platform::Component* handler = nullptr);
  };

  using Seconds = std::chrono::seconds;

  // The class names when the configuration names none.
  static constexpr const char* kDefaultManagerClass = "com.zentharo.notification.NotificationManager";
  static constexpr const char* kDefaultActionClass = "com.zentharo.notification.NotificationAction";

  // The plug-in's Java classes, deployment settings: the stage configuration's
  // "NotificationManagerClass" and "NotificationActionClass", read on first use.
  static const std::string& fullClassName();
  static const std::string& actionClassName();

  static std::int32_t SendNotification(std::int32_t id, std::int64_t delayMs, const std::string& title,
                                       const std::string& message, const std::string& subMsg,
                                       const std::string& img, Color32 bgColor, bool sound, bool vibrate,
                                       bool lights, const std::string& bigIcon, const std::string& minIcon,
                                       const std::string& soundName, const std::string& channel,
                                       const Action& action);
  // A random id and a delay in whole seconds.
  static std::int32_t SendNotification(std::int32_t delaySeconds, const std::string& title,
                                       const std::string& message, const std::string& subMsg,
                                       const std::string& img, Color32 bgColor, bool sound, bool vibrate,
                                       bool lights, const std::string& bigIcon, const std::string& minIcon,
                                       const std::string& soundName, const std::string& channel,
                                       const Action& action);

  static std::int32_t SendRepeatingNotification(std::int32_t id, std::int64_t delayMs, std::int64_t timeoutMs,
                                                const std::string& title, const std::string& message,
                                                const std::string& subMsg, const std::string& img,
                                                Color32 bgColor, bool sound, bool vibrate, bool lights,
                                                const std::string& bigIcon, const std::string& soundName,
                                                const std::string& channel, const Action& action);
  // Spans count in whole seconds (total, truncated).
  template <class Rep1, class Period1, class Rep2, class Period2>
  static std::int32_t SendRepeatingNotification(std::int32_t id, std::chrono::duration<Rep1, Period1> delay,
                                                std::chrono::duration<Rep2, Period2> timeout,
                                                const std::string& title, const std::string& message,
                                                const std::string& subMsg, const std::string& img,
                                                Color32 bgColor, bool sound, bool vibrate, bool lights,
                                                const std::string& bigIcon, const std::string& soundName,
                                                const std::string& channel, const Action& action) {
    return SendRepeatingNotification(id, WholeSecondsMs(delay), WholeSecondsMs(timeout), title, message,
                                     subMsg, img, bgColor, sound, vibrate, lights, bigIcon, soundName,
                                     channel, action);
  }
  // The same with a random id.
  template <class Rep1, class Period1, class Rep2, class Period2>
  static std::int32_t SendRepeatingNotification(std::chrono::duration<Rep1, Period1> delay,
                                                std::chrono::duration<Rep2, Period2> timeout,
                                                const std::string& title, const std::string& message,
                                                const std::string& subMsg, const std::string& img,
                                                Color32 bgColor, bool sound, bool vibrate, bool lights,
                                                const std::string& bigIcon, const std::string& soundName,
                                                const std::string& channel, const Action& action) {
    return SendRepeatingNotification(RandomId(), delay, timeout, title, message, subMsg, img, bgColor, sound,
                                     vibrate, lights, bigIcon, soundName, channel, action);
  }

  static void CancelNotification(std::int32_t id);
  static void ClearNotifications();
  static std::int32_t GetImgId(const std::string& img);
  static void CreateChannel(const std::string& identifier, const std::string& name,
                            const std::string& description, Color32 lightColor, bool enableLights,
                            const std::string& soundName, Importance importance, bool vibrate,
                            const std::vector<std::int64_t>& vibrationPattern);
  static void OpenPanelCallback();

  // Uniform in 0 to 2,147,483,647.
  static std::int32_t RandomId();

 private:
  template <class Rep, class Period>
  static std::int64_t WholeSecondsMs(std::chrono::duration<Rep, Period> span) {
    return std::chrono::duration_cast<Seconds>(span).count() * std::int64_t{1000};
  }
};

}  // namespace zt::sdk
