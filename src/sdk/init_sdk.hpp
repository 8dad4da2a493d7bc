#pragma once
// InitSdk: the one place through which the scripts and the framework reach the platform SDK. The
// members here are those the start-up uses: the stage and content versions kept for the device
// facts and the reports, the SDK initialisation by stage after the version check, the country of
// the device's locale, the browser, and the analytics and game-event reports. Log lines go to the
// engine console (the SDK layer does not log through the framework logger).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

class InitSdk {
 public:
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

  static constexpr std::string_view kReportEventPath = "/auth/reportevent";
  static constexpr int kReportTimeoutSeconds = 5;

 private:
  // zentharoSDKInstance once the component has set it, else the facade singleton itself (the
  // start-up reports before any SDK component woke).
  static ZentharoSDK& Facade();
};

}  // namespace zt::sdk
