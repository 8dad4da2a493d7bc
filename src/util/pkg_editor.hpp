#pragma once
// Build-time package settings: the JSON object in "Assets/BundleResources/confs/pkg.txt" of the
// project (working) folder, one member per package key, each an object of seven texts. Read on the
// first successful GetConf and never again. The component itself does nothing.
#include <map>
#include <string>

#include "platform/engine/component.hpp"

namespace zt::util {

class PkgEditor : public platform::Component {
 public:
  static constexpr const char* kConfPath = "Assets/BundleResources/confs/pkg.txt";

  struct JsonItem {
    std::string identifier;
    std::string productName;
    std::string manifestPath;
    std::string gradlePath;
    std::string stringsPath;
    std::string configPath;
    std::string sdkPath;
    bool operator==(const JsonItem&) const = default;
  };
  using Conf = std::map<std::string, JsonItem>;

  // The cached settings, read on first call. A malformed file is a JsonError (a member that is
  // not an object, or a field that is not a text, too; a missing field reads as ""), a missing
  // one a FileNotFoundError; nothing is cached then and the next call reads again.
  static const Conf& GetConf();

  // For tests: the next GetConf reads the file again.
  static void ResetConf();
};

}  // namespace zt::util
