#pragma once
// The two JSON records of the analytics reports, members in their fixed order: the login-process
// step sent to the attribution tracker and the game event posted to the gate. A null text becomes
// a JSON null. Texts are the JSON library's indented form.
#include <string>
#include <string_view>

#include "platform/engine/application.hpp"
#include "sdk/sdk_text.hpp"

namespace zt::sdk {

// "ANDROID", "IOS", "MACOS" (the macOS player) or "WINDOWS" (every other platform).
std::string_view DeviceOs(platform::RuntimePlatform platform);

// "a:b:c:d" -> "c": with three or more ":"-separated parts the third; otherwise unchanged.
NullableText ShortAccountId(const NullableText& accountId);

struct LoginProcessStep {
  NullableText device_id;
  NullableText step;
  NullableText role_id;
  NullableText account_id;
  NullableText user_server_id;
  NullableText device_os;
  NullableText failed_url;
  NullableText failed_code;
};
std::string ToJsonText(const LoginProcessStep& record);

struct GameEvent {
  NullableText device_id;
  NullableText app_version;
  NullableText pkg_version;
  NullableText player_id;
  NullableText server_id;
  NullableText event;
  NullableText key;
  NullableText value;
};
std::string ToJsonText(const GameEvent& record);

// {"device_id": id}: the attribute text sent when an event has no values of its own.
std::string DeviceIdAttributes(const NullableText& deviceId);

}  // namespace zt::sdk
