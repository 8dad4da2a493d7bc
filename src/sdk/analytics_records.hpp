#pragma once
// The two JSON records of the analytics reports, members in their fixed order: the login-process
// step sent to the attribution tracker and the game event posted to the gate. A null text becomes
// a JSON null. Texts are the JSON library's indented form.
#include <string>
#include <string_view>

#include "platform/engine/application.hpp"
#include "util/nullable_text.hpp"

namespace zt::sdk {

// "ANDROID", "IOS", "MACOS" (the macOS player) or "WINDOWS" (every other platform).
std::string_view DeviceOs(platform::RuntimePlatform platform);

// "a:b:c:d" -> "c": with three or more ":"-separated parts the third; otherwise unchanged.
util::NullableText ShortAccountId(const util::NullableText& accountId);

struct LoginProcessStep {
  util::NullableText device_id;
  util::NullableText step;
  util::NullableText role_id;
  util::NullableText account_id;
  util::NullableText user_server_id;
  util::NullableText device_os;
  util::NullableText failed_url;
  util::NullableText failed_code;
};
std::string ToJsonText(const LoginProcessStep& record);

struct GameEvent {
  util::NullableText device_id;
  util::NullableText app_version;
  util::NullableText pkg_version;
  util::NullableText player_id;
  util::NullableText server_id;
  util::NullableText event;
  util::NullableText key;
  util::NullableText value;
};
std::string ToJsonText(const GameEvent& record);

// {"device_id": id}: the attribute text sent when an event has no values of its own.
std::string DeviceIdAttributes(const util::NullableText& deviceId);

}  // namespace zt::sdk
