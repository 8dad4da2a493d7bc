/*
 * Boots a headless engine over a package written into the test's temporary folder, and supplies
 * the small package spec that tests use or extend. Boot writes the built tree as a zip or a
 * folder, starts the engine with paths that point to it, and asks for the resource module last.
 * Process-wide state is reset when a fixture is made and again when it goes, so one test's state
 * does not reach the next.
 */
#include "resources/resource_fixture.hpp"

#include "boot/boot_testing.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/java/package_assets.hpp"
#include "resources/k_resource_module.hpp"

namespace zt::testing {

using platform::RuntimePlatform;

// The order matters: tests pick entries by index, 0 for the Android zip and 2 for the Mac folder.
// The names also become parameterized test names, so they must be unique and hold letters, digits
// or underscores.
std::vector<Profile> PackageProfiles() {
  return {{RuntimePlatform::Android, PackageForm::Apk, "AndroidApk", "Android"},
          {RuntimePlatform::Android, PackageForm::Folder, "AndroidFolder", "Android"},
          {RuntimePlatform::OSXPlayer, PackageForm::Folder, "MacFolder", "MacOS"}};
}

ResourceTest::ResourceTest() {
  boot::ResetProcessState();
}

ResourceTest::~ResourceTest() {
  // The reset runs while the engine still exists; the engine is destroyed only after it.
  boot::ResetProcessState();
  engine_.reset();
}

void ResourceTest::StartEngine(RuntimePlatform platform, const std::string& dataPath,
                               const std::string& streaming) {
  // Destroys the old engine before the new one is constructed. The assignment below alone would
  // build the new one while the old was still alive.
  engine_.reset();
  platform::EngineOptions options;
  options.platform = platform;
  options.persistentDataPath = Documents().string();
  options.dataPath = dataPath;
  options.streamingAssetsPath = streaming;
  options.temporaryCachePath = (temp_ / "cache").string();
  engine_ = std::make_unique<platform::Engine>(std::move(options));
}

void ResourceTest::Boot(const resources::PackageTree& tree, const Profile& profile) {
  std::filesystem::create_directories(Documents());
  if (profile.form == PackageForm::Apk) {
    package_ = temp_ / "base.apk";
    resources::WritePackageApk(tree, package_);
  } else {
    package_ = temp_ / "package";
    resources::WritePackageFolder(tree, package_);
  }
  if (profile.platform == RuntimePlatform::Android) {
    platform::InstallPackageAssets(package_);
    StartEngine(profile.platform, package_.string(), "jar:file://" + package_.string() + "!/assets");
  } else {
    StartEngine(profile.platform, (temp_ / "Game.app").string(), package_.string());
  }
  // Comes last because the path roots are built here, from the engine and package set up above.
  resources::KResourceModule::Instance(false);
}

void ResourceTest::WriteDocument(const std::string& relative, const std::string& content) const {
  platform::WriteFileAtomically(Documents() / relative, content);
}

void ResourceTest::InstallDocument(const resources::PackageTree& tree, const std::string& relative) const {
  // `at` throws for a path the tree does not hold, so a mistyped name fails the test instead of
  // writing an empty document.
  WriteDocument(relative, tree.files.at(relative));
}

// Counts lines, not occurrences, by plain substring. An empty `part` matches every line of the
// type.
int ResourceTest::CountLines(platform::LogType type, const std::string& part) {
  int count = 0;
  for (const auto& line : platform::Console().Messages(type))
    if (line.find(part) != std::string::npos) ++count;
  return count;
}

resources::PackageSpec SmallContent(std::string version, std::string stage) {
  using namespace platform;
  resources::PackageSpec packageSpec;
  packageSpec.version = std::move(version);
  packageSpec.stage = std::move(stage);
  packageSpec.rules = resources::ParseBundleRules(R"([
    {"Dir": "Assets/BundleResources/ui", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/fx", "Strategy": "SubDirOrFile", "MD5": true}
  ])");
  auto text = [](const std::string& name, const std::string& body) {
    return std::make_shared<TextAsset>(name, body);
  };
  MaterialData material;
  material.shader = "UI/Default";
  material.textures["_MainTex"] = "icon";
  // The third field carries encoded source bytes: the icon has PNG bytes and a null object, the
  // others an object and no bytes. The fourth lists referenced asset paths, which is what ties
  // panel.mat to the icon. The explicit length 3 in xyz.bytes keeps its zero byte, where a plain
  // literal would end at once.
  packageSpec.assets = {
      {"ui/main/title.txt", text("title", "Hello"), std::nullopt, {}},
      {"ui/main/panel.mat",
       std::make_shared<Material>("panel", material),
       std::nullopt,
       {"ui/common/icon.png"}},
      {"ui/common/icon.png", nullptr, EncodePng(SolidImage(2, 2, 255, 0, 0)), {}},
      {"fx/hit/spark.txt", text("spark", "spark"), std::nullopt, {}},
      {"fx/glow.txt", text("glow", "glow"), std::nullopt, {}},
      {"config/xyz.bytes", text("xyz", std::string("\0\1\2", 3)), std::nullopt, {}},
  };
  packageSpec.scripts = {{"init.lua", "print('init')"}, {"net/network.lua", "return {}"}};
  packageSpec.files = {{"config.json", "{}"}};
  return packageSpec;
}

}  // namespace zt::testing
