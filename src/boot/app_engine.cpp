/*
 * Starts an application through a coroutine: entry hook, modules one after another, second entry
 * hook, then the IsInited flag. Adding the component runs Awake, which launches that coroutine
 * before New has stored the entry and the modules, so its opening one-frame wait is what lets it
 * see them. The newest instance and the overlay are static, shared by all engines.
 */
#include "boot/app_engine.hpp"

#include <utility>

#include "logging/debuger.hpp"
#include "logging/log.hpp"
#include "platform/engine/application.hpp"
#include "util/k_tool.hpp"

namespace zt::boot {

platform::Handle<AppEngine> AppEngine::New(platform::GameObject* gameObjectToAttach,
                                           std::shared_ptr<IAppEntry> entry,
                                           std::optional<ModuleList> modules) {
  logging::Debuger::Assert(modules.has_value() && gameObjectToAttach != nullptr);
  auto engine = gameObjectToAttach->AddComponent<AppEngine>();
  engine->_isNewByStatic = true;
  engine->GameModules = std::move(*modules);
  engine->AppEntry = std::move(entry);
  return engine;
}

void AppEngine::ResetStaticState() {
  IsRootUser = false;
  isDebugBuild_ = false;
  renderWatcher_.reset();
  engineInstance_ = {};
}

void AppEngine::Awake() {
  isDebugBuild_ = platform::Application::IsDebugBuild();
  ShowFps = isDebugBuild_;
  // A second live engine is reported but still takes over as the instance and runs its own
  // initialisation.
  if (engineInstance_) logging::Log::Error("Duplicated Instance Engine!!!");
  engineInstance_ = platform::Handle<AppEngine>(this);
  Init();
}

void AppEngine::Init() {
  IsRootUser = util::KTool::HasWriteAccessToFolder(platform::Application::DataPath());
  StartRoutine(DoInit(platform::Handle<AppEngine>(this)));
}

void AppEngine::Start() {
  logging::Debuger::Assert(_isNewByStatic);
}

void AppEngine::Update() {
  if (!ShowFps) return;
  if (!renderWatcher_) renderWatcher_ = std::make_unique<FpsWatcher>(0.95f);
  renderWatcher_->OnUIUpdate();
}

// The fields New sets are read only after the first wait.
platform::Routine AppEngine::DoInit(platform::Handle<AppEngine> self) {
  co_await platform::NextFrame{};
  // The local shared_ptr keeps the entry alive across the wait even if AppEntry is reassigned
  // meanwhile. A null entry skips its hook.
  if (auto entry = self->AppEntry) co_await entry->OnBeforeInit();
  co_await DoInitModules(self);
  if (auto entry = self->AppEntry) co_await entry->OnGameStart();
  self->IsInited = true;
}

platform::Routine AppEngine::DoInitModules(platform::Handle<AppEngine> self) {
  // Iterates over a copy, so changing GameModules during a module's wait cannot invalidate the
  // loop or release a module in use.
  const ModuleList modules = self->GameModules;
  for (const auto& module : modules) co_await module->Init();
}

}  // namespace zt::boot
