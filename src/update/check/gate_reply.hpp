#pragma once
// The gate's answer to "/auth/checkupdate", read and checked as a whole before the version check
// keeps any of it. Values are read as texts: a JSON string as it stands, true/false as "true" and
// "false", a number as its decimal text, null as the empty text. Other keys are ignored.
//
//   "isWhiteDevice"      required   exactly "true" marks a white device
//   "updateType"         required   integer text; "" is 0 (NoUpdate)
//   "target"             required   content version; "" is "0.0.0"
//   "server"             optional   "formal" when absent
//   "preDownload"        optional   content version; "0.0.0" when absent
//   "country"            optional   kept only when not empty
//   "googleDeviceCount"  optional   integer text, kept only when not empty
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "update/check/update_type.hpp"
#include "update/versions/version.hpp"

namespace zt::update {

// A reply that is not a JSON object, lacks a required key or carries a value that does not
// parse. The text names the key.
class GateReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GateReply {
  bool isWhiteDevice = false;
  UpdateType updateType = UpdateType::NoUpdate;
  Version target;
  std::string server = "formal";
  Version preDownload;
  std::optional<std::string> country;
  std::optional<std::int32_t> googleDeviceCount;
};

// Throws GateReplyError. For HotUpdate and PreHotUpdate the target names remote folders and
// files, so it must then be exactly three dot-separated unsigned integers.
GateReply ParseGateReply(std::string_view body);

// "2.5.31": digits, a dot, digits, a dot, digits; nothing else.
bool IsPlainVersionText(std::string_view text);

}  // namespace zt::update
