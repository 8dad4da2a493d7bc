#include "boot_startup.hpp"

#include "boot/main.hpp"
#include "boot/start_game.hpp"
#include "debug_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/scene.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/package_assets.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/local_notification.hpp"

namespace zt::gameclient {

void BootStartup(platform::Engine& engine, const RunnerOptions& options, boot::RunObserver observer) {
  const auto package = std::filesystem::absolute(options.package);
  // On the Android profile the headless Java side stands in for the phone: the player with its
  // activity (answering the SDK's login itself), the game's helper that reads files out of the
  // package and the notification plug-in.
  const bool android = options.platform == platform::RuntimePlatform::Android;
  if (android) {
    platform::InstallAndroidPlayer({.answerLogin = true});
    platform::InstallPackageAssets(package);
    platform::InstallNotificationPlugin(sdk::LocalNotification::kDefaultManagerClass,
                                        sdk::LocalNotification::kDefaultActionClass);
  }
  auto main = boot::StartGame(engine, package, std::move(observer));
  // Main shows the debugger at its start outside production and the editor, else destroys it.
  InstallGuiRecorder();
  main->_DebugConsole = CreateDebugConsole();
  // The scripts' way to the SDK, on the object the Java side sends "JavaCallLua" to. It wakes
  // after the hooks are in, so it reads the gate's stage.
  if (android) {
    auto sdkObject = engine.GetScene().CreateObject("InitSdk");
    sdkObject->AddComponent<sdk::InitSdk>();
    platform::DontDestroyOnLoad(sdkObject);
  }
}

}  // namespace zt::gameclient
