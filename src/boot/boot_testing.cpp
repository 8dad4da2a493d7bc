/*
 * Returns static and process-wide state to its start values by calling each layer's own reset in a
 * fixed order. The boot layer goes first, since its handles, events and registries refer to things
 * the lower layers own, and the engine substitutes go last. ResetBootState can also be called
 * alone when just the boot layer was touched.
 */
#include "boot/boot_testing.hpp"

#include "audio/audio_testing.hpp"
#include "boot/app_engine.hpp"
#include "boot/lua_behaviour.hpp"
#include "boot/main.hpp"
#include "boot/resource_access.hpp"
#include "boot/version_check.hpp"
#include "boot/xlua_event.hpp"
#include "gpuskinning/gpu_skin_player_mono.hpp"
#include "logging/hooks.hpp"
#include "logging/log_testing.hpp"
#include "lua/hooks.hpp"
#include "net/net_testing.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/crash/crash_agent.hpp"
#include "platform/java/java_vm.hpp"
#include "platform/ui/ui_testing.hpp"
#include "resources/resources_testing.hpp"
#include "sdk/sdk_testing.hpp"
#include "ui/ui_testing.hpp"
#include "update/update_testing.hpp"
#include "util/util_testing.hpp"

namespace zt::boot {

void ResetBootState() {
  Main::Instance = {};
  Main::_isRestarted = false;
  XLuaEvent::Clear();
  // Drops the registry entries without releasing the Lua tables or destroying the components,
  // which is what DisposeLuaTable does.
  LuaBehaviour::Behaviours().Clear();
  LuaBehaviour::BehaviourList().Clear();
  LuaBehaviour::currentTimer = 0;
  RestoreDefaultResources();
  RestoreDefaultCheckUpdate();
  AppEngine::ResetStaticState();
}

void ResetProcessState() {
  ResetBootState();
  ui::ResetUiState();
  audio::ResetAudioState();
  update::ResetUpdateState();
  sdk::ResetSdkState();
  net::ResetNetState();
  resources::ResetResourceState();
  gpuskinning::ResetGpuSkinning();
  util::ResetUtilState();
  logging::ResetLogState();
  logging::RestoreDefaultHooks();
  lua::RestoreDefaultHooks();
  platform::ResetUiForTests();
  platform::AssetBundle::UnloadAllAssetBundles(true);
  platform::Java().Reset();
  platform::Crash().Reset();
  // Cleared after the other resets, so calls and log entries those resets produce do not leak into
  // the next test.
  platform::Trace().Clear();
  platform::Console().ClearEntries();
}

}  // namespace zt::boot
