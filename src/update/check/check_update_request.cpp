#include "update/check/check_update_request.hpp"

#include <nlohmann/json.hpp>

namespace zt::update {

std::string CheckUpdateBody(const CheckUpdateRequest& request) {
  nlohmann::ordered_json body;
  body["device_id"] = request.deviceId;
  body["device_os"] = request.deviceOs;
  body["version"] = request.version;
  body["pkg_version"] = request.pkgVersion;
  body["identifier"] = request.identifier;
  body["need_device_count"] = request.needDeviceCount;
  // A device fact with broken UTF-8 must not stop the check.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zt::update
