// The analytics members of InitSdk: tracker, Firebase and login-process events through the
// facade, and game events posted to the gate.
#include <string>

#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/application.hpp"
#include "sdk/analytics_records.hpp"
#include "sdk/gate_report.hpp"
#include "sdk/init_sdk.hpp"

namespace zt::sdk {
namespace {

// Asks the platform at each call and keeps no copy here, so a record carries the id reported at
// the moment it is built.
util::NullableText DeviceId() {
  return platform::SystemInfo::DeviceUniqueIdentifier();
}

}  // namespace

// An empty or null key selects the facade's keyless call, a filled one the call that carries the
// key. Empty or null values are replaced by the device id attributes, so
// AFEvent("login_sdk_begin", "", "") ends in trackEventMoreAttribute with those attributes.
void InitSdk::AFEvent(const util::NullableText& eventName, const util::NullableText& key,
                      const util::NullableText& values) {
  // The explicit NullableText gives both arms of the conditional the same type. The replacement is
  // made before the log line, so the log shows what is sent and not what the caller passed.
  util::NullableText attributes =
      util::IsNullOrEmpty(values) ? util::NullableText(DeviceIdAttributes(DeviceId())) : values;
  platform::Console().Log("AFEvent: " + util::Shown(eventName) + " key: " + util::Shown(key) +
                          " value: " + util::Shown(attributes));
  if (util::IsNullOrEmpty(key))
    Facade().trackEventMoreAttribute(eventName, attributes);
  else
    Facade().trackEvent(eventName, key, attributes);
}

// Passes the values on as they came: unlike AFEvent, it does not fill in the device id when they
// are empty or null.
void InitSdk::FirebaseEvent(const util::NullableText& eventName, const util::NullableText& key,
                            const util::NullableText& values) {
  platform::Console().Log("FirebaseEvent: " + util::Shown(eventName) + " key: " + util::Shown(key) +
                          " value: " + util::Shown(values));
  Facade().firebaseEvent(eventName, key, values);
}

void InitSdk::FirebaseEventMoreAttribute(const util::NullableText& eventName,
                                         const util::NullableText& values) {
  platform::Console().Log("firebaseEventMoreAttribute: " + util::Shown(eventName) +
                          " value: " + util::Shown(values));
  Facade().firebaseEventMoreAttribute(eventName, values);
}

// AFEvent makes its replacement in a local variable, so both calls start from the caller's values:
// with empty values the tracker gets the device id attributes and Firebase gets the empty text.
// The tracker goes first, and an exception there means that the Firebase event is not sent.
void InitSdk::AFEventAndFirebaseEvent(const util::NullableText& eventName, const util::NullableText& key,
                                      const util::NullableText& values) {
  AFEvent(eventName, key, values);
  FirebaseEvent(eventName, key, values);
}

void InitSdk::TrackTTEvent(const util::NullableText& eventName, const util::NullableText& eventParams) {
  platform::Console().Log("trackTTEvent: " + util::Shown(eventName) +
                          " eventstr: " + util::Shown(eventParams));
  Facade().trackTTEvent(eventName, eventParams);
}

// Every step goes out under the one event name "login_process"; the caller's eventName becomes the
// record's step field. Device id and system are filled in here, so callers pass only what the step
// itself knows and leave the rest empty.
void InitSdk::AFLoginEvent(const util::NullableText& eventName, const util::NullableText& roleid,
                           const util::NullableText& account_id, const util::NullableText& user_server_id,
                           const util::NullableText& failed_url, const util::NullableText& failed_code) {
  LoginProcessStep record;
  record.device_id = DeviceId();
  record.step = eventName;
  record.role_id = roleid;
  // The account id is the one caller value that is changed on its way into the record; the others
  // are stored as given.
  record.account_id = ShortAccountId(account_id);
  record.user_server_id = user_server_id;
  record.device_os = std::string(DeviceOs(platform::Application::Platform()));
  record.failed_url = failed_url;
  record.failed_code = failed_code;
  Facade().trackEventMoreAttribute(std::string("login_process"), ToJsonText(record));
}

// Does not go through the facade: the record is handed to PostGameEvent as JSON text. The key
// travels twice, in the record as given and beside it in its Shown form.
void InitSdk::TrackGameEvent(const util::NullableText& eventName, const util::NullableText& key,
                             const util::NullableText& value, const util::NullableText& player_id,
                             const util::NullableText& server_id) {
  GameEvent record;
  record.device_id = DeviceId();
  // Both versions are read when the event is built, so they must be set before the first game
  // event that should carry them.
  record.app_version = LocalVersion;
  record.pkg_version = PkgVersion;
  record.player_id = player_id;
  record.server_id = server_id;
  record.event = eventName;
  record.key = key;
  record.value = value;
  PostGameEvent(ToJsonText(record), util::Shown(key));
}

}  // namespace zt::sdk
