/*
 * Builds the JSON texts of the analytics reports and derives two of the values they carry, the
 * system name and the shortened account id. Each record is turned into a list of key and text
 * pointer pairs, which one shared function writes out in list order.
 */
#include "sdk/analytics_records.hpp"

#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

namespace zt::sdk {
namespace {

using Json = nlohmann::ordered_json;

// Keeps null and empty apart: a null text gives null, an empty one gives "".
Json Value(const util::NullableText& text) {
  return text ? Json(*text) : Json(nullptr);
}

// The pointers refer to the caller's fields and are read before this returns, so no text is copied
// just to build the list. The ordered JSON type keeps the members as listed; the default nlohmann
// type would sort them by key.
std::string Dump(std::initializer_list<std::pair<const char*, const util::NullableText*>> members) {
  Json json = Json::object();
  for (const auto& [name, text] : members) json[name] = Value(*text);
  // Texts from outside (server file names, network errors, scripts) need not be UTF-8; the
  // receivers get U+FFFD in place of such bytes rather than the report failing.
  return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string_view DeviceOs(platform::RuntimePlatform platform) {
  switch (platform) {
    case platform::RuntimePlatform::Android:
      return "ANDROID";
    case platform::RuntimePlatform::IPhonePlayer:
      return "IOS";
    case platform::RuntimePlatform::OSXPlayer:
      return "MACOS";
    default:
      return "WINDOWS";
  }
}

// For "a:b:c:d" the colons are at 1, 3 and 5, so the result is the one character from position 4,
// "c". For "a:b:c" there is no third colon and the rest of the text is taken. Empty parts count
// too: "a:b:" gives "".
util::NullableText ShortAccountId(const util::NullableText& accountId) {
  // The null test comes first because the search dereferences the text; null comes back as null.
  if (util::IsNullOrEmpty(accountId) || accountId->find(':') == std::string::npos) return accountId;
  const std::string& text = *accountId;
  std::size_t first = text.find(':');
  std::size_t second = text.find(':', first + 1);
  if (second == std::string::npos) return accountId;  // two parts
  std::size_t third = text.find(':', second + 1);
  return text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
}

std::string ToJsonText(const LoginProcessStep& r) {
  return Dump({{"device_id", &r.device_id},
               {"step", &r.step},
               {"role_id", &r.role_id},
               {"account_id", &r.account_id},
               {"user_server_id", &r.user_server_id},
               {"device_os", &r.device_os},
               {"failed_url", &r.failed_url},
               {"failed_code", &r.failed_code}});
}

std::string ToJsonText(const GameEvent& r) {
  return Dump({{"device_id", &r.device_id},
               {"app_version", &r.app_version},
               {"pkg_version", &r.pkg_version},
               {"player_id", &r.player_id},
               {"server_id", &r.server_id},
               {"event", &r.event},
               {"key", &r.key},
               {"value", &r.value}});
}

std::string DeviceIdAttributes(const util::NullableText& deviceId) {
  return Dump({{"device_id", &deviceId}});
}

}  // namespace zt::sdk
