#pragma once
// InitSdk: the one place through which the scripts and the framework reach the platform SDK, a
// component with almost only static members: the stage and content versions kept for the device
// facts and the reports, the SDK initialisation by stage after the version check, the Java calls
// and facade forwards the scripts use, the device values the Java side sends, and the analytics
// and game-event reports. Log lines go to the engine console (the SDK layer does not log through
// the framework logger).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/java/java_object.hpp"
#include "sdk/init_sdk_rows.hpp"
#include "sdk/zentharo_sdk.hpp"
#include "util/nullable_text.hpp"

namespace zt::sdk {

// The facade's environment and PGS flag for a build stage; nullopt for the stages that do not
// initialise the SDK (the China stages and any text not in the table). Exact, case-sensitive.
struct SdkEnvironment {
  std::string_view operation;
  bool enablePGS = false;
};
std::optional<SdkEnvironment> EnvironmentForStage(std::string_view stage);

class InitSdk : public platform::Component {
 public:
  // "JavaCallLua" is an operation the Java side sends to.
  InitSdk();
  std::string TypeName() const override { return "InitSdk"; }
  // Takes the Java handles and the facade, and turns the SDK's debug mode on outside production.
  void Awake() override;
  // Registers the event handler's scene object with the SDK.
  void Start() override;

  // The Java side's channel to the scripts (addressed by name on this component's object): a JSON
  // object whose "luaFun" names the Lua event that gets the whole text; "NotchHeightInfo" sets
  // the notch heights present in it, "onInitSuccess" and "onInitFail" are ignored.
  void JavaCallLua(const std::string& jsonStr);

  // The Java handles, taken when the component wakes (not bound).
  static inline std::optional<platform::JavaClass> androidJavaClass;
  static inline platform::JavaObject androidJavaObject;
  static inline std::optional<platform::JavaClass> versionInfo;
  static inline int topNotchHeight = 0;
  static inline int bottomNotchHeight = 0;
  static inline std::string firebaseToken;
  // Avatar file name -> the base64 data written under it (not bound).
  static inline std::map<std::string, std::string> convertedImg;
  // "SDK_INT" of android.os.Build$VERSION, read on every call.
  static std::int32_t AndroidSDKVersion();

  // The build stage, read by Init from the packaged "stage" file; also read by the device facts.
  static inline std::string Stage = "Develop";
  // Installed and in-package content versions, written by the version check.
  static inline std::string LocalVersion;
  static inline std::string PkgVersion;
  static inline std::shared_ptr<ZentharoSDK> zentharoSDKInstance;
  // The store channel the SDK reported ("OnGetChannel").
  static inline std::string storeChannel;
  static inline std::shared_ptr<ZentharoSDKChina> zentharoSDKChinaInstance;

  // After every successful check-update request: Stage from the packaged "stage" file (when the
  // package has one), then the facade's init(GameID_Android, "1", environment, country, PGS)
  // for an initialising stage.
  static void Init();

  // The country code of the activity's current locale (getResources, getConfiguration, locale,
  // getCountry); "" when the locale is null.
  static std::string GetCountry();
  // Opens the address in the system browser through the engine.
  static void OpenBrowser(const util::NullableText& url);
  // Ends the application with a fatal-error crash (to test crash reporting).
  [[noreturn]] static void ForceCrash();

  // ---- analytics -----------------------------------------------------------------------------
  // The tracker; empty values become {"device_id": ...}; an empty key selects the two-text
  // "trackEvent".
  static void AFEvent(const util::NullableText& eventName, const util::NullableText& key,
                      const util::NullableText& values);
  static void FirebaseEvent(const util::NullableText& eventName, const util::NullableText& key,
                            const util::NullableText& values);
  static void FirebaseEventMoreAttribute(const util::NullableText& eventName,
                                         const util::NullableText& values);
  // AFEvent, then FirebaseEvent with the values as given (not the device-id replacement).
  static void AFEventAndFirebaseEvent(const util::NullableText& eventName, const util::NullableText& key,
                                      const util::NullableText& values);
  static void TrackTTEvent(const util::NullableText& eventName, const util::NullableText& eventParams);
  // One login-process step: "trackEvent"("login_process", record).
  static void AFLoginEvent(const util::NullableText& eventName, const util::NullableText& roleid,
                           const util::NullableText& account_id, const util::NullableText& user_server_id,
                           const util::NullableText& failed_url, const util::NullableText& failed_code);
  // One game event posted as JSON to GateConfig.GateUrl() + "/auth/reportevent" with a 5 s
  // time-out through the network manager; fire and forget. Skipped with a warning when there is
  // no network manager.
  static void TrackGameEvent(const util::NullableText& eventName, const util::NullableText& key,
                             const util::NullableText& value, const util::NullableText& player_id,
                             const util::NullableText& server_id);

  // ---- direct Java calls and facade forwards (init_sdk_rows.hpp) --------------------------
#define ZT_INIT_SDK_DECLARE_DIRECT(name, java, result, when, ...) \
  static ZT_SDK_RESULT(result) name(ZT_SDK_PARAMS(__VA_ARGS__));
#define ZT_INIT_SDK_DECLARE_FORWARD(name, facade, result, ...) \
  ZT_INIT_SDK_DECLARE_DIRECT(name, , result, , __VA_ARGS__)
  ZT_INIT_SDK_DIRECT(ZT_INIT_SDK_DECLARE_DIRECT)
  ZT_INIT_SDK_FORWARDS(ZT_INIT_SDK_DECLARE_FORWARD)
#undef ZT_INIT_SDK_DECLARE_DIRECT
#undef ZT_INIT_SDK_DECLARE_FORWARD
  static void InitBuglyInfo(const util::NullableText& userId, const util::NullableText& appVersion);
  // "getChannel" only on a gate stage that contains "Flexion".
  static void GetChannel();
  // These three do nothing while the facade is nil.
  static void JumpStore(const util::NullableText& packageName);
  static void GetStorefrontInfo();
  static void RequestIDFA();

  // ---- operations of their own ---------------------------------------------------------------
  // The facade's login between the "login_sdk_begin" and "login_sdk_end" reports.
  static void Login(const util::NullableText& channel);
  // BlueStack stages load their own store's details.
  static void LoadAllSkuDetails(const util::NullableText& ids);
  static void LoadSubscribeDetail(const util::NullableText& ids);
  // "coinsPay"(serverId, roleId, goodsId, cpOrderId).
  static void AptoidePay(const util::NullableText& goodsId, const util::NullableText& cpOrderId,
                         const util::NullableText& serverId, const util::NullableText& roleId);
  // The phone-verification page for the account: the settings "PhoneVerifyUrl" (an https address)
  // and "PhoneVerifyApiKey", then the account id percent-encoded. A missing setting or a plain
  // http address is an error and nothing is called; the address never reaches the trace.
  static void StartAuthRealName(const util::NullableText& accId);
  static void InitUnityAds(const util::NullableText& unityGameId, bool userConsent, bool testMode);
  // The avatar "<persistent>/Avatar/<imgFileName>.jpg", written from base64 the first time a name
  // is seen. A name that could leave the folder fails as bad base64 does, before anything is kept.
  static std::string Base64ToImg(const std::string& data, const std::string& imgFileName);
  static std::string GetAppleSafeArea() {
    return {};
  }
  static void SaveEmailToFirebase(const util::NullableText&) {}
  static void SaveScoreToGameCenter(const util::NullableText&, std::int32_t) {}
  static void SaveAchievementToGameCenter(const util::NullableText&, double) {}
  static void GoBack() {}
  static void GoForWard() {}
  static void Reload() {}

  static constexpr std::string_view kReportEventPath = "/auth/reportevent";
  static constexpr int kReportTimeoutSeconds = 5;

 private:
  // zentharoSDKInstance once the component has set it, else the facade singleton itself (the
  // start-up reports before any SDK component woke).
  static ZentharoSDK& Facade();
  // zentharoSDKInstance; a nil one (scripts may set it) is an error naming the operation.
  static ZentharoSDK& RequiredFacade(std::string_view operation);
};

}  // namespace zt::sdk
