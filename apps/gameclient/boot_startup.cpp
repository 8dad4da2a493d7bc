#include "boot_startup.hpp"

#include "boot/start_game.hpp"
#include "platform/engine/application.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/package_assets.hpp"

namespace zt::gameclient {

void BootStartup(platform::Engine& engine, const RunnerOptions& options, boot::RunObserver observer) {
  const auto package = std::filesystem::absolute(options.package);
  // On the Android profile the headless Java side stands in for the phone: the player with its
  // activity and the game's helper that reads files out of the package.
  if (options.platform == platform::RuntimePlatform::Android) {
    platform::InstallAndroidPlayer();
    platform::InstallPackageAssets(package);
  }
  boot::StartGame(engine, package, std::move(observer));
}

}  // namespace zt::gameclient
