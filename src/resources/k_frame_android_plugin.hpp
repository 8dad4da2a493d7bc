#pragma once
// KFrameAndroidPlugin: package files on the Android player, read through the static methods of
// the game's Java helper class (platform::kPackageAssetsClass), each taking a path relative to
// the package's assets root. Java exceptions from the helper reach the caller unchanged.
#include <string>

#include "util/bytes.hpp"

namespace zt::resources {

class KFrameAndroidPlugin {
 public:
  static bool IsAssetExists(const std::string& path);
  static util::Bytes GetAssetBytes(const std::string& path);
  static std::string GetAssetString(const std::string& path);

  // Forgets the helper class handle (tests).
  static void ResetForTests();
};

}  // namespace zt::resources
