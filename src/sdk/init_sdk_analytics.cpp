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

NullableText DeviceId() {
  return platform::SystemInfo::DeviceUniqueIdentifier();
}

}  // namespace

// The device id is read only when `values` is null or empty. The log line shows the attributes
// really sent, so a replaced value appears there as the device-id JSON.
void InitSdk::AFEvent(const NullableText& eventName, const NullableText& key, const NullableText& values) {
  NullableText attributes = IsNullOrEmpty(values) ? NullableText(DeviceIdAttributes(DeviceId())) : values;
  platform::Console().Log("AFEvent: " + Shown(eventName) + " key: " + Shown(key) +
                          " value: " + Shown(attributes));
  // A null key and an empty key are treated alike; both choose the call that has no key argument.
  if (IsNullOrEmpty(key))
    Facade().trackEventMoreAttribute(eventName, attributes);
  else
    Facade().trackEvent(eventName, key, attributes);
}

// Unlike AFEvent this passes everything through: empty values are not replaced, and an empty key
// still goes to the same facade call.
void InitSdk::FirebaseEvent(const NullableText& eventName, const NullableText& key,
                            const NullableText& values) {
  platform::Console().Log("FirebaseEvent: " + Shown(eventName) + " key: " + Shown(key) +
                          " value: " + Shown(values));
  Facade().firebaseEvent(eventName, key, values);
}

void InitSdk::FirebaseEventMoreAttribute(const NullableText& eventName, const NullableText& values) {
  platform::Console().Log("firebaseEventMoreAttribute: " + Shown(eventName) + " value: " + Shown(values));
  Facade().firebaseEventMoreAttribute(eventName, values);
}

// Both calls get the caller's `values`, because AFEvent keeps its replacement in a local. With
// empty values the tracker therefore receives the device-id JSON while Firebase receives the empty
// text.
void InitSdk::AFEventAndFirebaseEvent(const NullableText& eventName, const NullableText& key,
                                      const NullableText& values) {
  AFEvent(eventName, key, values);
  FirebaseEvent(eventName, key, values);
}

void InitSdk::TrackTTEvent(const NullableText& eventName, const NullableText& eventParams) {
  platform::Console().Log("trackTTEvent: " + Shown(eventName) + " eventstr: " + Shown(eventParams));
  Facade().trackTTEvent(eventName, eventParams);
}

// The event name given here becomes the record's "step"; the tracker sees the fixed event
// "login_process" for every step. Steps are thus told apart by the record, not by the event name.
void InitSdk::AFLoginEvent(const NullableText& eventName, const NullableText& roleid,
                           const NullableText& account_id, const NullableText& user_server_id,
                           const NullableText& failed_url, const NullableText& failed_code) {
  LoginProcessStep record;
  record.device_id = DeviceId();
  record.step = eventName;
  record.role_id = roleid;
  // Only the shortened id is reported: "a:b:c:d" is sent as "c", an id with fewer than three parts
  // unchanged.
  record.account_id = ShortAccountId(account_id);
  record.user_server_id = user_server_id;
  // DeviceOs returns a view, so it is copied into a string that the record can own.
  record.device_os = std::string(DeviceOs(platform::Application::Platform()));
  record.failed_url = failed_url;
  record.failed_code = failed_code;
  Facade().trackEventMoreAttribute(std::string("login_process"), ToJsonText(record));
}

// Goes to the gate over the network manager and does not involve the facade.
void InitSdk::TrackGameEvent(const NullableText& eventName, const NullableText& key,
                             const NullableText& value, const NullableText& player_id,
                             const NullableText& server_id) {
  GameEvent record;
  record.device_id = DeviceId();
  // Both versions are read at the moment of the call. Before the version check has written them
  // they are empty strings, so the record carries "" and not null.
  record.app_version = LocalVersion;
  record.pkg_version = PkgVersion;
  record.player_id = player_id;
  record.server_id = server_id;
  record.event = eventName;
  record.key = key;
  record.value = value;
  // The key is used twice: inside the record, where null stays null, and as plain text to label
  // the log line.
  PostGameEvent(ToJsonText(record), Shown(key));
}

}  // namespace zt::sdk
