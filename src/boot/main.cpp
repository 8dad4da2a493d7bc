/*
 * Boots the client in two stages: Awake makes the fonts and the named operations available, then
 * Start publishes the component, fixes process-wide settings and hands over to a routine that
 * leads to the version check. An exception raised in Start's own steps ends the run, while the
 * routine handles its own. The remaining code serves the debug console and a static string cache
 * that does not depend on any one component.
 */
#include "boot/main.hpp"

#include <clocale>
#include <exception>
#include <locale>
#include <memory>

#include "boot/boot_trace.hpp"
#include "boot/end_run.hpp"
#include "logging/log.hpp"
#include "lua/lua_module.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/builtin_fonts.hpp"
#include "platform/ui/font_manager.hpp"
#include "update/check/gate_config.hpp"
#include "update/funnel/loss_track.hpp"

namespace zt::boot {

void Main::Awake() {
  RegisterFonts();
  RegisterRestartOperations();
}

void Main::RegisterFonts() {
  for (const auto& [path, alias] : fontDict_) {
    auto font = platform::LoadBuiltinFont(path);
    platform::FontManager::RegisterFont(std::make_shared<platform::DynamicFont>(alias, std::move(font)),
                                        alias);
  }
}

void Main::Start() {
  Instance = platform::HandleOf(this);
  RecordStep("Main.Instance");
  // A step that throws here would leave the client running with nothing to do: end the run with
  // the reason instead.
  try {
    platform::Application::SetTargetFrameRate(35);
    platform::Screen::SetSleepTimeout(platform::kSleepNever);
    RecordStep("LossTrack.Add", "launchgame=1");
    update::LossTrack::Add(update::LossReason::launchgame, "1");
    RecordStep("Main.StartRoutine", "PlayTipsInternational");
    // The routine begins with a 0.5 s wait, so the locale and console steps below are done before
    // the version check starts. It receives Instance, which therefore has to be set first.
    StartRoutine(PlayTipsInternational(Instance));
    // Number and date texts must never depend on the device language.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    RecordStep("CultureInfo.CurrentCulture", "InvariantCulture");
    OpenDebugConsole();
  } catch (const std::exception& error) {
    EndRunOnError("boot", error);
  }
}

void Main::InitMain() {
  RecordStep("Main.StartRoutine", "PlayTipsInternational");
  StartRoutine(PlayTipsInternational(platform::HandleOf(this)));
}

void Main::OpenDebugConsole() {
  platform::GameObject* console = _DebugConsole.Get();
  if (console == nullptr) return;
  // An editor run is treated like production here: only a non-production build outside the editor
  // keeps the console.
  if (!platform::Application::IsEditor() && !update::GateConfig::IsProduction()) {
    RecordStep("Main.OpenDebugConsole", "shown");
    console->SetActive(true);
  } else {
    RecordStep("Main.OpenDebugConsole", "destroyed");
    platform::Destroy(*console);
    _DebugConsole = {};
  }
}

void Main::SetData(const std::string& key, const std::string& value) {
  if (auto it = _dataCache.find(key); it != _dataCache.end()) {
    logging::Log::Warning("SetDataCache repeat key: " + key);
    // emplace leaves an existing entry untouched, so without this erase the new value of a
    // repeated key would be lost.
    _dataCache.erase(it);
  }
  _dataCache.emplace(key, value);
}

// An empty result may also be a stored empty string; DataCache() tells the two apart.
std::string Main::GetData(std::string_view key) {
  auto it = _dataCache.find(key);
  return it == _dataCache.end() ? std::string() : it->second;
}

void Main::DelData(std::string_view key) {
  if (auto it = _dataCache.find(key); it != _dataCache.end()) _dataCache.erase(it);
}

void Main::OnShowDebugLogWindow() {
  RunDebugWindowListener("OnShowDebugLogWindowListen()");
}

void Main::OnHideDebugLogWindow() {
  RunDebugWindowListener("OnHideDebugLogWindowListen()");
}

void Main::RunDebugWindowListener(std::string_view chunk) {
  if (!_DebugConsole || update::GateConfig::IsProduction()) return;
  // The environment is fetched anew on each call, since a restart replaces it.
  lua::LuaModule::Instance().Env()->DoString(chunk, "chunk");
}

}  // namespace zt::boot
