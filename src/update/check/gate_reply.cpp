/*
 * Turns the gate's reply body into a GateReply in two steps: TextOf reduces a JSON value to text,
 * then the typed helpers convert that text. Failures to parse or convert are rethrown as
 * GateReplyError, with the key named where one is involved. The result is built in a local and
 * returned only at the end, so a caller never sees half a reply.
 */
#include "update/check/gate_reply.hpp"

#include <exception>

#include <nlohmann/json.hpp>

#include "util/json_reading.hpp"
#include "util/k_frame_extensions.hpp"

namespace zt::update {
namespace {

using Json = nlohmann::json;

// Being noreturn lets the helpers below call it from a catch block without returning a value
// afterwards.
[[noreturn]] void Reject(std::string_view key, std::string_view why) {
  throw GateReplyError("gate reply: \"" + std::string(key) + "\" " + std::string(why));
}

// nullopt when the key is absent.
std::optional<std::string> TextOf(const Json& reply, std::string_view key) {
  // Absent and null differ: an absent key gives nullopt, a null gives an empty text. A null
  // "server" therefore replaces the default with an empty text.
  auto it = reply.find(key);
  if (it == reply.end()) return std::nullopt;
  switch (it->type()) {
    case Json::value_t::string:
      return it->get<std::string>();
    case Json::value_t::boolean:
      return it->get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return std::to_string(it->get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(it->get<std::uint64_t>());
    case Json::value_t::number_float:
      return it->dump();
    case Json::value_t::null:
      return std::string();
    default:
      Reject(key, "is not a text: " + util::DescribeJson(*it));
  }
}

// Only absence is refused here; an empty text passes on to the converter.
std::string Required(const Json& reply, std::string_view key) {
  auto text = TextOf(reply, key);
  if (!text) Reject(key, "is missing");
  return *text;
}

std::int32_t IntegerOf(std::string_view key, const std::string& text) {
  try {
    return util::ToInt32(text);
  } catch (const std::exception& e) {
    Reject(key, "is not an integer: \"" + text + "\" (" + e.what() + ")");
  }
}

Version VersionOf(std::string_view key, const std::string& text) {
  try {
    return Version(text);
  } catch (const std::exception& e) {
    Reject(key, std::string("is not a version: ") + e.what());
  }
}

bool NamesRemoteFiles(UpdateType type) {
  return type == UpdateType::HotUpdate || type == UpdateType::PreHotUpdate;
}

}  // namespace

bool IsPlainVersionText(std::string_view text) {
  int numbers = 0;
  std::size_t digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && digits > 0 && numbers < 2) {
      ++numbers;
      digits = 0;
    } else {
      return false;
    }
  }
  return numbers == 2 && digits > 0;
}

GateReply ParseGateReply(std::string_view body) {
  Json reply;
  try {
    reply = util::ParseJson(body);
  } catch (const util::JsonError& e) {
    throw GateReplyError(std::string("gate reply is not JSON: ") + e.what());
  }
  if (!reply.is_object())
    throw GateReplyError("gate reply is not a JSON object: " + util::DescribeJson(reply));

  GateReply parsed;
  // Compared exactly: "True" or the number 1 means not a white device.
  parsed.isWhiteDevice = Required(reply, "isWhiteDevice") == "true";
  parsed.updateType = static_cast<UpdateType>(IntegerOf("updateType", Required(reply, "updateType")));
  parsed.target = VersionOf("target", Required(reply, "target"));
  // Needs updateType already parsed. For other types, any target that Version accepts is kept.
  if (NamesRemoteFiles(parsed.updateType) && !IsPlainVersionText(parsed.target.String))
    Reject("target",
           "must be three dot-separated unsigned integers for an update: \"" + parsed.target.String + "\"");
  if (auto server = TextOf(reply, "server")) parsed.server = *server;
  if (auto preDownload = TextOf(reply, "preDownload"))
    parsed.preDownload = VersionOf("preDownload", *preDownload);
  if (auto country = TextOf(reply, "country"); country && !country->empty()) parsed.country = *country;
  if (auto count = TextOf(reply, "googleDeviceCount"); count && !count->empty())
    parsed.googleDeviceCount = IntegerOf("googleDeviceCount", *count);
  return parsed;
}

}  // namespace zt::update
