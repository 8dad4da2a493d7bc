#pragma once
// The game's Java helper for package files, as the headless Java side: static methods
//   isAssetExists(Ljava/lang/String;)Z
//   getAssetBytes(Ljava/lang/String;)[B
//   getAssetString(Ljava/lang/String;)Ljava/lang/String;
// each taking a path relative to the package's assets root. The package is an APK-like zip (files
// under "assets/") or a folder that is the assets root itself. A path that would leave the root
// ("..", absolute, empty) is not found, as is anything that is not a regular file; reading a file
// that is not found throws java.io.FileNotFoundException.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java/java_vm.hpp"

namespace zt::platform {

inline constexpr std::string_view kPackageAssetsClass = "com.zentharo.android.KFrameAndroidHelper";

// Read-only files of an application package.
class PackageFiles {
 public:
  virtual ~PackageFiles() = default;
  // `path` has passed IsPackagePath.
  virtual bool Exists(const std::string& path) const = 0;
  virtual std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const = 0;
};

// Whether a relative path stays below the assets root: not empty, not absolute, no ".." segment,
// no backslash and no NUL.
bool IsPackagePath(std::string_view path);

// Throws std::runtime_error when the zip cannot be opened or the folder does not exist.
std::unique_ptr<PackageFiles> OpenPackageZip(const std::filesystem::path& zip);
std::unique_ptr<PackageFiles> OpenPackageFolder(const std::filesystem::path& assetsRoot);
// A regular file is taken as a zip, a folder as the assets root.
std::unique_ptr<PackageFiles> OpenPackage(const std::filesystem::path& package);

class PackageAssetsClass : public JavaClassHandler {
 public:
  explicit PackageAssetsClass(std::unique_ptr<PackageFiles> files) : files_(std::move(files)) {}
  std::optional<JavaValue> Answer(const JavaCall& call) override;

 private:
  std::unique_ptr<PackageFiles> files_;
};

// Registers the helper class over a package (zip or folder).
void InstallPackageAssets(const std::filesystem::path& package);
// The helper class missing from the application, so looking it up fails.
void RemovePackageAssets();

}  // namespace zt::platform
