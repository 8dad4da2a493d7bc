#include "boot/start_game.hpp"

#include <utility>

#include "audio/audio_manager.hpp"
#include "boot/hook_installers.hpp"
#include "net/network_manager.hpp"
#include "platform/ui/stage.hpp"

namespace zt::boot {

void InstallHooks(const std::filesystem::path& /*packageRoot*/, RunObserver observer) {
  InstallLuaHooks();
  InstallLoggingHooks();
  InstallUtilHooks();
  InstallNetHooks();
  InstallResourcesHooks();
  InstallSdkHooks();
  InstallUpdateHooks(std::move(observer));
  InstallUiHooks();
  InstallAudioHooks();
  InstallComponentBuilders();
}

platform::Handle<Main> StartGame(platform::Engine& engine, const std::filesystem::path& packageRoot,
                                 RunObserver observer) {
  InstallHooks(packageRoot, std::move(observer));
  // The boot scene's network manager: the first funnel report and the gate request go through it.
  if (!net::NetworkManager::Instance) {
    auto network = engine.GetScene().CreateObject("NetworkManager");
    network->AddComponent<net::NetworkManager>();
    platform::DontDestroyOnLoad(network);
  }
  // The UI's stage is there before the first view opens.
  platform::Stage::Instantiate();
  // The audio manager answers before the game is entered, and the teardown finds it.
  if (!audio::AudioManager::getInstance()) {
    auto sound = engine.GetScene().CreateObject("AudioManager");
    sound->AddComponent<audio::AudioManager>();
    platform::DontDestroyOnLoad(sound);
  }
  auto boot = engine.GetScene().CreateObject("Main");
  return boot->AddComponent<Main>();
}

}  // namespace zt::boot
