#pragma once
// A headless engine in a chosen platform profile over a package built with the package builder:
// Android with an APK-like zip, Android with an unpacked package folder, or a desktop player with
// a package folder. Documents live in the test's own temporary folder. The resource layer, the
// Java side and the live bundles start empty and are emptied again afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "resources/package_builder.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {

enum class PackageForm { Apk, Folder };

struct Profile {
  platform::RuntimePlatform platform;
  PackageForm form;
  std::string name;    // for test names
  std::string folder;  // the platform folder the package is built for
};
inline void PrintTo(const Profile& profile, std::ostream* out) {
  *out << profile.name;
}

// Android with a zip, Android with a folder, macOS player with a folder.
std::vector<Profile> PackageProfiles();

class ResourceTest : public ::testing::Test {
 protected:
  ResourceTest();
  ~ResourceTest() override;

  // Starts the engine in `profile`, writes `tree` as its package and builds the path roots.
  void Boot(const resources::PackageTree& tree, const Profile& profile);
  // The same without a package (roots only); `dataPath` stands for the package location.
  void StartEngine(platform::RuntimePlatform platform, const std::string& dataPath,
                   const std::string& streaming);

  std::filesystem::path Documents() const { return temp_ / "persistent"; }
  void WriteDocument(const std::string& relative, const std::string& content) const;
  // Writes a file of a built tree into the documents, as an installed hot update would.
  void InstallDocument(const resources::PackageTree& tree, const std::string& relative) const;
  std::filesystem::path PackageLocation() const { return package_; }

  // Console lines of a type that contain `part`.
  static int CountLines(platform::LogType type, const std::string& part);

  const TempDir& temp() const { return temp_; }

 private:
  TempDir temp_;
  std::filesystem::path package_;
  std::unique_ptr<platform::Engine> engine_;
};

// A small content: a LastDir rule for ui, an MD5 SubDirOrFile rule for fx, everything else under
// the catch-all; a material in ui/main that uses a texture in ui/common.
resources::PackageSpec SmallContent(std::string version = "1.2.3", std::string stage = "formal");

}  // namespace zt::testing
