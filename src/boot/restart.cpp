// The restart in place: Main's teardown of every service that holds Lua references, UI state,
// tweens, pooled objects or sounds, and the rebuild of the UI stage and the Lua environment. The
// order of the steps is fixed: the UI toolkit's restart flag is set before any UI or scene object
// goes, and every Lua reference that C++ holds is released before the environment is disposed.
// Each step is recorded in the call trace (layer "boot") where it is made.
#include <lua.hpp>

#include "audio/audio_manager.hpp"
#include "boot/boot_trace.hpp"
#include "boot/end_run.hpp"
#include "boot/lua_behaviour.hpp"
#include "boot/lua_game.hpp"
#include "boot/main.hpp"
#include "boot/resource_access.hpp"
#include "boot/version_check.hpp"
#include "boot/xlua_event.hpp"
#include "camera/easy_touch_listener.hpp"
#include "logging/log.hpp"
#include "logging/lua_bindings.hpp"
#include "lua/lua_module.hpp"
#include "net/network_manager.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/dotween.hpp"
#include "platform/ui/drag_drop_manager.hpp"
#include "platform/ui/g_tween.hpp"
#include "platform/ui/input_caret.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"
#include "resources/object_manager.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/sdk_event_handler.hpp"
#include "ui/custom_gloader.hpp"
#include "ui/emoji_registry.hpp"
#include "update/check/game_version.hpp"
#include "update/loading/hu_loading.hpp"
#include "util/lua_bindings.hpp"

namespace zt::boot {
namespace {

constexpr const char* kExecuteRestart = "executeRestart";
constexpr const char* kDelayCheckUpdate = "DelayCheckUpdate";
constexpr const char* kDoFinishHotUpdate = "doFinishHotUpdate";

// True while a Lua function of the game's environment is on the call stack: C++ was reached
// from Lua, and disposing the environment now would pull it from under its caller.
bool LuaIsRunning() {
  lua_State* L = lua::LuaModule::Instance().L();
  lua_Debug ar;
  return L != nullptr && lua_getstack(L, 0, &ar) != 0;
}

// Clears a busy flag however the scope is left.
struct ClearOnExit {
  bool& flag;
  ~ClearOnExit() { flag = false; }
};

void SetTimeScale(double scale) {
  RecordStep("Time.timeScale", scale == 0 ? "0" : "1");
  platform::Time::SetTimeScale(scale);
}

// The audio manager's CleanAudios, where one exists.
void CleanAudios() {
  audio::AudioManager* manager = audio::AudioManager::getInstance().Get();
  if (manager == nullptr) return;
  RecordStep("AudioManager.CleanAudios");
  manager->CleanAudios();
}

// The Lua references that C++ holds beyond the teardown's own steps: the scripts' LogErrorEvent
// subscribers, the callbacks of HTTP requests still in flight (the network manager outlives the
// teardown, so a late reply must find its callback gone rather than a closed environment) and
// the utility library's Click function.
void ReleaseRemainingLuaReferences() {
  RecordStep("Log.DropScriptLogErrorSubscribers");
  logging::DropScriptLogErrorSubscribers();
  RecordStep("NetworkManager.DropScriptCallbacks");
  net::NetworkManager::DropScriptCallbacks();
  RecordStep("Util.DropScriptReferences");
  util::DropScriptReferences();
}

}  // namespace

void Main::RegisterRestartOperations() {
  RegisterOperation(kExecuteRestart, [this] { executeRestart(); });
  RegisterOperation(kDelayCheckUpdate, [this] { DelayCheckUpdate(); });
  RegisterOperation(kDoFinishHotUpdate, [this] { doFinishHotUpdate(); });
}

void Main::Restart() {
  // A restart already asked for, or one running now, covers this request too.
  if (restarting_ || stoppingGameService_ || IsInvoking(kExecuteRestart)) return;
  RecordStep("Main.Invoke", "executeRestart 0");
  Invoke(kExecuteRestart, 0);
}

void Main::executeRestart() {
  if (LuaIsRunning()) {
    Restart();
    return;
  }
  CancelInvoke(kExecuteRestart);  // a request pending now is served by this restart
  restarting_ = true;
  ClearOnExit clear{restarting_};
  try {
    StopGameService();
    doStartGame();
  } catch (const std::exception& error) {
    // Half torn down at time scale 0, the game cannot go on.
    EndRunOnError("restart", error);
  }
}

void Main::StopGameService() {
  if (stoppingGameService_) {
    logging::Log::Warning("StopGameService: already tearing down; the nested request is ignored");
    return;
  }
  stoppingGameService_ = true;
  ClearOnExit clear{stoppingGameService_};

  // Stop the clocks, end the flows hosted here, and let everything know a restart is on.
  SetTimeScale(0);
  RecordStep("Main.StopAllRoutines");
  StopAllRoutines();
  // A gate reply to a check of the old game, arriving later, is dropped.
  RecordStep("GameVersion.NewRestartGeneration");
  update::GameVersion::NewRestartGeneration();
  RecordStep("Stage.IsRestart", "true");
  platform::Stage::SetIsRestart(true);
  RecordStep("Main.isRestart", "true");
  isRestart = true;
  _isRestarted = true;

  // Drop the UI registries that hold Lua references: emoji, the network manager's table and the
  // object factory's classes.
  RecordStep("EmojiMgr.ClearAll");
  ui::EmojiMgr::getInstance().ClearAll();
  RecordStep("NetworkManager.DisposeLuaTable");
  net::NetworkManager::DisposeLuaTable();
  RecordStep("UIObjectFactory.Clear");
  platform::UIObjectFactory::Clear();
  // The loading view's classes went with the registry (and after a hot update its package goes
  // too): its next Open must add and bind them again.
  RecordStep("HULoading.packageAdded", "false");
  update::HULoading::packageAdded = false;

  // Destroy the game's bootstrap component, then the boot object's own Lua-driven component,
  // whose "OnDestroy" still receives its table.
  if (auto game = GetComponent<LuaGame>()) {
    RecordStep("LuaGame.DestroyImmediate");
    platform::DestroyImmediate(*game);
  }
  if (auto behaviour = GetComponent<LuaBehaviour>()) {
    RecordStep("LuaBehaviour.DestroyImmediate", behaviour->LuaPath);
    platform::DestroyImmediate(*behaviour);
  }

  // Destroy pooled objects and end tweens, text input, drag and drop and the loader's Lua table.
  RecordStep("ObjectManager.DestroyAll");
  resources::ObjectManager::Instance()->DestroyAll();
  RecordStep("TweenManager.Update");
  platform::TweenManager::Update();
  RecordStep("TweenManager.Clean");
  platform::TweenManager::Clean();
  RecordStep("DOTween.Clear");
  platform::DOTween::Clear(false);
  RecordStep("InputCaret.Remove");
  platform::InputCaret::Remove();
  RecordStep("DragDropManager.Dispose");
  platform::DragDropManager::Dispose();
  RecordStep("CustomGLoader.DisposeLuaTable");
  ui::CustomGLoader::DisposeLuaTable();

  // Release the Lua-driven components' tables, the tweens they started, script events and sounds.
  RecordStep("LuaBehaviour.DisposeLuaTable");
  LuaBehaviour::DisposeLuaTable();
  RecordStep("TweenManager.Clean");
  platform::TweenManager::Clean();
  RecordStep("XLuaEvent.Clear");
  XLuaEvent::Clear();
  CleanAudios();

  ReleaseRemainingLuaReferences();
}

void Main::doStartGame() {
  // Only a teardown is rebuilt.
  platform::Console().Log("doStartGame    ===========================");
  platform::Console().Log(isRestart ? "True" : "False");
  if (!isRestart) return;
  logging::Log::Warning("进入重启环节");

  // After a hot update nothing loaded from the old content may stay: bundles, manifest, UI
  // packages and sounds are dropped.
  if (isFinishHotUpdate) {
    logging::Log::Warning("完成热更");
    isFinishHotUpdate = false;
    RecordStep("ResMgr.DisposeAll");
    resources::ResMgr::DisposeAll();
    PreloadManifest();
    RecordStep("UIPackage.RemoveAllPackages");
    platform::UIPackage::RemoveAllPackages();
    CleanAudios();
  }

  // Dispose the SDK's event handler, the touch listener and the UI stage; the loader class is set
  // again.
  RecordStep("ZentharoSDKEventHandler.Dispose");
  sdk::ZentharoSDKEventHandler::Instance()->Dispose();
  RecordStep("EasyTouchListener.Destroy");
  camera::EasyTouchListener::Destroy();
  RecordStep("UIObjectFactory.SetLoaderExtension", ui::CustomGLoader::kTypeName);
  ui::CustomGLoader::Install();
  RecordStep("Stage.Dispose");
  platform::Stage::Dispose();

  // A fresh Lua environment and UI stage; the clocks run again and the version check follows.
  RecordStep("LuaModule.ReCreate");
  lua::LuaModule::ReCreate();
  RecordStep("Stage.IsRestart", "false");
  platform::Stage::SetIsRestart(false);
  RecordStep("Stage.Instantiate");
  platform::Stage::Instantiate();
  SetTimeScale(1);
  // One version check per rebuild, however many restarts ran before it was due.
  CancelInvoke(kDelayCheckUpdate);
  RecordStep("Main.Invoke", "DelayCheckUpdate 1");
  Invoke(kDelayCheckUpdate, 1.0);
}

void Main::DelayCheckUpdate() {
  CheckUpdate();
  RecordStep("Main.isRestart", "false");
  isRestart = false;
}

void Main::doFinishHotUpdate() {
  // The newly installed documents must be searched from now on.
  SetFileSearchStrategy();
  Restart();
  _isRestarted = false;
}

}  // namespace zt::boot
