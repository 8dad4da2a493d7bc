#pragma once
// The Java classes of an Android player that the framework calls, as stubs on the headless Java
// side: the engine's player class with its "currentActivity", the activity with the SDK's methods,
// "android.os.Build$VERSION", "java.lang.System" and the locale chain behind the activity's
// resources. Each class declares exactly the members (names and signatures) the framework uses, so
// a wrong name or argument type fails as on a device; tests swap replies on the returned stubs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/java/java_stub_class.hpp"

namespace zt::platform {

inline constexpr std::string_view kUnityPlayerClass = "com.unity3d.player.UnityPlayer";
inline constexpr std::string_view kActivityClass = "com.unity3d.player.UnityPlayerActivity";
inline constexpr std::string_view kBuildVersionClass = "android.os.Build$VERSION";
inline constexpr std::string_view kSystemClass = "java.lang.System";
inline constexpr std::string_view kResourcesClass = "android.content.res.Resources";
inline constexpr std::string_view kConfigurationClass = "android.content.res.Configuration";
inline constexpr std::string_view kLocaleClass = "java.util.Locale";

struct AndroidPlayerSettings {
  std::int32_t sdkInt = 33;
  std::string country = "US";
  // The activity stands in for the SDK's login: it remembers the object named by
  // "setUnityGameObjectName" and answers "requestLogin" at the next frame with the message
  // "onZentLoginSuccess" and kHeadlessLoginResult. Off: the calls are only recorded.
  bool answerLogin = false;
};

inline constexpr std::string_view kHeadlessLoginResult = R"({"uid":"10001","token":"headless-login"})";

struct AndroidPlayer {
  JavaObject activity;
  std::shared_ptr<JavaStubClass> player;  // static "currentActivity"
  std::shared_ptr<JavaStubClass> activityClass;
  std::shared_ptr<JavaStubClass> buildVersion;  // static "SDK_INT"
  std::shared_ptr<JavaStubClass> system;        // static "exit"(I)V
  std::shared_ptr<JavaStubClass> locale;        // "getCountry"
};

// Registers (or replaces) the player's classes. Passwords, one-time codes, auth tokens, app secrets
// and keys that the SDK's methods take are marked secret.
AndroidPlayer InstallAndroidPlayer(const AndroidPlayerSettings& settings = {});

// The current activity: the player class's static field "currentActivity".
JavaObject CurrentActivity();

// The local-notification plug-in, whose manager and action class names are deployment settings.
struct NotificationPlugin {
  std::shared_ptr<JavaStubClass> manager;
  std::shared_ptr<JavaStubClass> action;
};
NotificationPlugin InstallNotificationPlugin(std::string managerClass, std::string actionClass);

// Expands the short form of a signature: S for java.lang.String, O for java.lang.Object, the other
// letters as JNI writes them; "(SZ)V" -> "(Ljava/lang/String;Z)V".
std::string ExpandSignature(std::string_view shortForm);

}  // namespace zt::platform
