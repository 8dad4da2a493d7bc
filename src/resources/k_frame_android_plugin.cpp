/*
 * Reads packaged Android assets by forwarding each call to a static method of a Java helper class.
 * HelperClass looks the class up on first use and shares the cached handle between the calls. Only
 * a failed lookup is turned into ResourceError; exceptions from the forwarded calls pass through
 * unchanged.
 */
#include "resources/k_frame_android_plugin.hpp"

#include <optional>

#include "platform/java/java_object.hpp"
#include "platform/java/package_assets.hpp"
#include "resources/errors.hpp"

namespace zt::resources {
namespace {

std::optional<platform::JavaClass>& Helper() {
  static std::optional<platform::JavaClass> helper;
  return helper;
}

// The handle is made on first use and kept; a failed lookup is tried again next time.
const platform::JavaClass& HelperClass() {
  auto& helper = Helper();
  if (!helper) {
    try {
      // If construction throws, the optional stays empty, which is what allows the next call to
      // retry.
      helper.emplace(std::string(platform::kPackageAssetsClass));
    } catch (const platform::JavaException&) {
      throw ResourceError(
          "[KFrameAndroidPlugin]Error on Android Plugin. Check if Zentharo.Android.jar file exist in your "
          "Plugins/Android/libs? Zentharo DLL mode also not support.");
    }
  }
  return *helper;
}

}  // namespace

bool KFrameAndroidPlugin::IsAssetExists(const std::string& path) {
  return HelperClass().CallStatic<bool>("isAssetExists", path);
}

util::Bytes KFrameAndroidPlugin::GetAssetBytes(const std::string& path) {
  return HelperClass().CallStatic<std::vector<std::uint8_t>>("getAssetBytes", path);
}

std::string KFrameAndroidPlugin::GetAssetString(const std::string& path) {
  return HelperClass().CallStatic<std::string>("getAssetString", path);
}

void KFrameAndroidPlugin::ResetForTests() {
  // Ends the life of any reference HelperClass returned; the next call looks the class up afresh.
  Helper().reset();
}

}  // namespace zt::resources
