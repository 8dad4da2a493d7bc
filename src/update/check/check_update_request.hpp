#pragma once
// The body the version check posts to the gate's "/auth/checkupdate": a JSON object whose keys
// keep the order the gate reads them in. All values are texts except "need_device_count".
#include <string>

namespace zt::update {

struct CheckUpdateRequest {
  std::string deviceId;
  std::string deviceOs;
  std::string version;     // the installed content version reported
  std::string pkgVersion;  // the package's content version
  std::string identifier;  // the application's package identifier
  bool needDeviceCount = false;
};

// {"device_id":..,"device_os":..,"version":..,"pkg_version":..,"identifier":..,
//  "need_device_count":true|false}. Bytes that are not UTF-8 are sent as U+FFFD.
std::string CheckUpdateBody(const CheckUpdateRequest& request);

}  // namespace zt::update
