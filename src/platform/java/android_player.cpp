/*
 * Registers Java stubs for the game's Android activity, the system classes around it and a
 * notification plugin. InstallAndroidPlayer creates the activity object, puts it in the player
 * class's static field, where CurrentActivity finds it, and then gives the classes their methods
 * and fields. Most signatures are written in a short form, which ExpandSignature turns into JNI
 * descriptors before they reach a stub. With answerLogin set, two activity methods work together
 * through a shared name to send a login result back into the scene. InstallNotificationPlugin
 * stubs two more classes, whose names the caller chooses.
 */
#include "platform/java/android_player.hpp"

#include <initializer_list>
#include <memory>

#include "platform/java/scene_message.hpp"

namespace zt::platform {
namespace {

// One row is one overload: a name may come back with other arguments, as trackEvent does with
// three strings and with two.
struct MethodRow {
  const char* name;
  const char* signature;  // short form
};

// The activity's SDK methods, with the argument types the bridge sends and the result it expects.
constexpr MethodRow kActivityMethods[] = {
    // set-up and environment
    {"requestCountryCode", "(S)V"},
    {"requestABServer", "(S)V"},
    {"requestInit", "(SSZ)V"},
    {"setUnityGameObjectName", "(S)V"},
    {"requestDebug", "(S)V"},
    {"setPackageName", "(S)V"},
    {"setChatDeviceId", "(S)V"},
    {"supportASTC", "(Z)V"},
    {"getDeviceLevel", "()V"},
    {"getSDKVersion", "()S"},
    {"isWindowsPlatForm", "()Z"},
    {"requestExit", "()V"},
    {"getConfigValue", "(S)S"},
    // account
    {"requestLogin", "(S)V"},
    {"requestLoginNewAccount", "()V"},
    {"needShowLoginLoading", "(Z)V"},
    {"enterGame", "(S)V"},
    {"verifyAccount", "(S)V"},
    {"requestBind", "(S)V"},
    {"requestUnBind", "(S)V"},
    {"requestIsBindFaceBook", "()Z"},
    {"requestIsBindGoogle", "()Z"},
    {"requestIsBindGPG", "()Z"},
    {"requestIsBindVK", "()Z"},
    {"requestIsBind", "(S)Z"},
    {"requestBindInfo", "(S)V"},
    {"deleteAccount", "()V"},
    {"getUserId", "()S"},
    {"startAuthRealName", "(S)V"},
    {"bindEmail", "(SSSS)V"},
    {"unBindEmail", "(S)V"},
    {"getEmailCode", "(SS)V"},
    {"verifyEmailCode", "(SS)V"},
    {"checkBindEmailStatus", "(S)V"},
    {"checkBindAccountStatus", "(S)V"},
    {"requestEmailLogin", "(SS)V"},
    {"requestUpdatePwd", "(SS)V"},
    // payment and store
    {"requestPay", "(SSSS)V"},
    {"requestHwPay", "(SSSS)V"},
    {"requestBaZaarPay", "(SSSS)V"},
    {"requestBlueStackPay", "(SSSS)V"},
    {"iptCoinsPay", "(SSSS)V"},
    {"coinsPay", "(SSSS)V"},
    {"flxPay", "(SSSSSSD)V"},
    {"verifyflexionOrder", "(S)V"},
    {"requestSkuDetails", "(S)V"},
    {"requestHwSkuDetails", "(S)V"},
    {"requestSubsDetails", "(S)V"},
    {"requestHwSubsDetails", "(S)V"},
    {"openSubsCenter", "(S)V"},
    {"loadFlxProductDetail", "(S)V"},
    {"loadBlueStackSkuDetails", "(S)V"},
    {"jumpGooglePlayStore", "(S)V"},
    // advertising
    {"requestInitAdSDK", "()V"},
    {"isReady", "(S)Z"},
    {"showAd", "(S)V"},
    {"initUnityAds", "(SZZ)V"},
    {"getAdId", "()S"},
    // analytics and attribution
    {"trackEvent", "(SSS)V"},
    {"trackEvent", "(SS)V"},
    {"requestFireBaseEvent", "(SSS)V"},
    {"requestFireBaseEvent", "(SS)V"},
    {"zentTrackTTEvent", "(SS)V"},
    {"adjustEvent", "(SS)V"},
    {"ajPurchase", "(SSDSS)V"},
    {"reportEventData", "(SS)V"},
    {"initDataSdk", "(SSSSS)V"},
    {"getFireBaseToken", "()V"},
    {"getAppsFlyerId", "()S"},
    {"uploadShareParams", "(SS)V"},
    // community, customer service and web pages
    {"showCommunity", "(IIIIS)V"},
    {"dismissCommunity", "()V"},
    {"initConfig", "(ISS)V"},
    {"jumpToEntry", "(S)V"},
    {"updateUserInfo", "(SSSSSSSS)V"},
    {"queryUnreadMessageNumber", "()V"},
    {"requestOpenWebView", "()V"},
    {"loadQuestionData", "(S)V"},
    {"jumpWeb", "(S)V"},
    {"getOpenByUrl", "()S"},
    {"networkdiagnostics", "(S)V"},
    {"qrCodeScan", "(ISS)V"},
    // device, media, sharing, permissions and consent
    {"getDeviceID", "()S"},
    {"requestDeviceManuf", "()S"},
    {"requestDeviceModel", "()S"},
    {"requestDeviceLanguage", "()S"},
    {"selectImage", "(S)V"},
    {"selectCustomImage", "(SII)V"},
    {"copy", "(S)Z"},
    {"showMsg", "(S)V"},
    {"share", "(ISS)V"},
    {"share", "(SISS)V"},
    {"requestCallSDKShare", "(S)V"},
    {"sharePic", "(S)V"},
    {"uploadFile", "(S)V"},
    {"requestPermisson", "(SI)V"},
    {"showPermissonDialog", "()V"},
    {"openMDA", "(SSZ)V"},
    {"requestNeedShowDMA", "()V"},
    {"setProtocolState", "(ZZZZ)V"},
    // called by the script-facing SDK manager directly
    {"autoLogin", "()V"},
    {"gusetLogin", "()V"},
    {"tzSDKLogin", "(S)V"},
    {"startSDKLoginView", "()V"},
    {"reportServerCode", "(SSS)V"},
    {"reportRoleLevel", "(S)V"},
    {"exitLogin", "()V"},
    {"requestSDKUserProfile", "()V"},
    {"requestSDKRcharge", "(SSSSSSS)V"},
    {"BindPlatform", "(S)V"},
    {"UnbindPlatform", "(S)V"},
    {"initBuglyInfo", "(SS)V"},
    {"canAccessStorage", "()V"},
    {"requestStorage", "()V"},
    {"canAccessCamera", "()Z"},
    {"requestOpenCamera", "()V"},
    {"getChannel", "()V"},
    {"pressBack", "(Z)V"},
    {"getResources", "()O"},
};

// The index counts arguments from 0: in bindEmail, whose short signature is (SSSS)V, the entries 2
// and 3 cover the third and fourth strings. A new argument placed before a secret one shifts its
// index, so these rows have to follow the signatures above.
struct SecretRow {
  const char* method;
  std::size_t index;
};

// Passwords, one-time codes, auth tokens, app secrets and keys never appear in the printed trace.
constexpr SecretRow kActivitySecrets[] = {
    {"bindEmail", 2},        {"bindEmail", 3},   {"requestEmailLogin", 1}, {"requestUpdatePwd", 0},
    {"requestUpdatePwd", 1}, {"unBindEmail", 0}, {"verifyEmailCode", 1},   {"initDataSdk", 2},
    {"initDataSdk", 3},      {"initConfig", 2},  {"startAuthRealName", 0},  // the address carries the API key
};

// Registers all rows as static or all as instance methods, without handlers. The rows hold bare
// pointers, so text built at run time must stay alive until this returns.
std::shared_ptr<JavaStubClass> StubWithMethods(std::string_view className,
                                               std::initializer_list<MethodRow> rows, bool isStatic) {
  auto stub = Java().Stub(std::string(className));
  for (const auto& row : rows) {
    if (isStatic)
      stub->Static(row.name, ExpandSignature(row.signature));
    else
      stub->Method(row.name, ExpandSignature(row.signature));
  }
  return stub;
}

}  // namespace

// Works letter by letter: S and O become the String and Object descriptors, and other characters,
// such as I, Z, J, [ and the parentheses, go through unchanged. (SI)V gives
// (Ljava/lang/String;I)V. The return type is treated the same way, so ()S returns a String.
std::string ExpandSignature(std::string_view shortForm) {
  std::string out;
  for (std::size_t i = 0; i < shortForm.size(); ++i) {
    char c = shortForm[i];
    if (c == 'S') {
      out += "Ljava/lang/String;";
    } else if (c == 'O') {
      out += "Ljava/lang/Object;";
    } else if (c == 'L') {
      // A full class name is copied whole up to its semicolon, so that a capital S or O inside it,
      // as in Ljava/lang/String;, is not expanded. A signature already written in full therefore
      // comes out as it went in.
      std::size_t end = shortForm.find(';', i);
      // Without a semicolon the rest of the text is copied and the loop ends.
      if (end == std::string_view::npos) end = shortForm.size() - 1;
      out += shortForm.substr(i, end - i + 1);
      i = end;
    } else {
      out += c;
    }
  }
  return out;
}

AndroidPlayer InstallAndroidPlayer(const AndroidPlayerSettings& settings) {
  AndroidPlayer android;
  android.activity = Java().MakeObject(std::string(kActivityClass));

  android.player = Java().Stub(std::string(kUnityPlayerClass));
  android.player->StaticField("currentActivity", android.activity);

  android.activityClass = Java().Stub(std::string(kActivityClass));
  for (const auto& row : kActivityMethods)
    android.activityClass->Method(row.name, ExpandSignature(row.signature));
  // Secrets are marked by class, method name and argument place, with no signature.
  for (const auto& secret : kActivitySecrets)
    Java().MarkSecret(std::string(kActivityClass), secret.method, secret.index);

  if (settings.answerLogin) {
    // Shared by the two handlers, which outlive this function: the first stores the scene object's
    // name, the second sends to it.
    auto listener = std::make_shared<std::string>();
    android.activityClass->Method("setUnityGameObjectName", ExpandSignature("(S)V"),
                                  [listener](const JavaCall& call) {
                                    *listener = call.Text(0);
                                    return JavaValue();
                                  });
    android.activityClass->Method("requestLogin", ExpandSignature("(S)V"), [listener](const JavaCall&) {
      // A login requested while the name is still empty gets no message. After
      // setUnityGameObjectName with Sdk, requestLogin sends onZentLoginSuccess to Sdk, whatever
      // argument the login was given.
      if (!listener->empty())
        UnitySendMessage(*listener, "onZentLoginSuccess", std::string(kHeadlessLoginResult));
      return JavaValue();
    });
  }

  // These objects form the chain through which the country is read: getResources on the activity,
  // getConfiguration on the result, its locale field, then getCountry.
  auto resources = Java().MakeObject(std::string(kResourcesClass));
  auto configuration = Java().MakeObject(std::string(kConfigurationClass));
  auto locale = Java().MakeObject(std::string(kLocaleClass));
  // The table lists getResources too; this entry, made after it, adds the object to return.
  android.activityClass->Method("getResources", ExpandSignature("()O"), JavaStubClass::Returns(resources));
  Java()
      .Stub(std::string(kResourcesClass))
      ->Method("getConfiguration", ExpandSignature("()O"), JavaStubClass::Returns(configuration));
  Java().Stub(std::string(kConfigurationClass))->Field("locale", locale);
  android.locale = Java().Stub(std::string(kLocaleClass));
  // The country is copied at install, so changing the settings later has no effect on the answer.
  android.locale->Method("getCountry", ExpandSignature("()S"),
                         JavaStubClass::Returns(std::optional<std::string>(settings.country)));

  android.buildVersion = Java().Stub(std::string(kBuildVersionClass));
  android.buildVersion->StaticField("SDK_INT", settings.sdkInt);
  android.system = StubWithMethods(kSystemClass, {{"exit", "(I)V"}}, true);
  return android;
}

// Looks the field up anew on each call and relies on InstallAndroidPlayer having set it.
JavaObject CurrentActivity() {
  return JavaClass(std::string(kUnityPlayerClass)).GetStatic<JavaObject>("currentActivity");
}

NotificationPlugin InstallNotificationPlugin(std::string managerClass, std::string actionClass) {
  // Builds the JNI descriptor of the action class: com.example.Action becomes
  // Lcom/example/Action;, while the stub below is still registered under the name as given.
  std::string action = "L" + actionClass + ";";
  for (char& c : action)
    if (c == '.') c = '/';
  // Flags travel as int 1/0, delays and time-outs as long milliseconds.
  const std::string setNotification = "(IJSSSISIISSISS" + action + ")V";
  // Takes the arguments of setNotification with one more long, J, after the first three strings.
  // The action descriptor at the end passes through ExpandSignature untouched because it starts
  // with L.
  const std::string setRepeating = "(IJSSSJISIISSISS" + action + ")V";

  NotificationPlugin plugin;
  // The rows point into setNotification and setRepeating, so both strings must live until this
  // call is done.
  plugin.manager = StubWithMethods(managerClass,
                                   {{"CancelPendingNotification", "(I)V"},
                                    {"ClearShowingNotifications", "()V"},
                                    {"GetImgId", "(S)I"},
                                    {"CreateChannel", "(SSSISIII[JS)V"},
                                    {"CallLuaFun", "()V"},
                                    {"SetNotification", setNotification.c_str()},
                                    {"SetRepeatingNotification", setRepeating.c_str()}},
                                   true);
  plugin.action = StubWithMethods(actionClass,
                                  {{"setIdentifier", "(S)V"},
                                   {"setTitle", "(S)V"},
                                   {"setIcon", "(S)V"},
                                   {"setForeground", "(Z)V"},
                                   {"setGameObject", "(S)V"},
                                   {"setHandlerMethod", "(S)V"}},
                                  false);
  // Needs no expansion, as ()V holds none of the short letters.
  plugin.action->Constructor("()V");
  return plugin;
}

}  // namespace zt::platform
