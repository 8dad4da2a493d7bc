#pragma once
// A dormant engine shell: a component that, one frame after it is made through New, runs the
// application entry's OnBeforeInit, then each module's Init in list order, then OnGameStart, each
// to its end, and then reads IsInited. Nothing in the framework makes one. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/fps_watcher.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"

namespace zt::boot {

class IAppEntry {
 public:
  virtual ~IAppEntry() = default;
  virtual platform::Routine OnBeforeInit() = 0;
  virtual platform::Routine OnGameStart() = 0;
};

class IModuleInitable {
 public:
  virtual ~IModuleInitable() = default;
  virtual platform::Routine Init() = 0;
  virtual double InitProgress() const = 0;
};

using ModuleList = std::vector<std::shared_ptr<IModuleInitable>>;

class AppEngine final : public platform::Component {
 public:
  // Asserts that the object and the modules are given, adds the component (its creation step runs
  // inside the add, before the fields below are set) and sets them.
  static platform::Handle<AppEngine> New(platform::GameObject* gameObjectToAttach,
                                         std::shared_ptr<IAppEntry> entry, std::optional<ModuleList> modules);

  static bool IsDebugBuild() { return isDebugBuild_; }
  // The overlay, made on the first frame that shows it.
  static FpsWatcher* RenderWatcher() { return renderWatcher_.get(); }
  // The last engine component made; empty once it is destroyed.
  static platform::Handle<AppEngine> EngineInstance() { return engineInstance_; }
  // Whether the application's data folder is writable.
  static inline bool IsRootUser = false;
  // For tests: no instance, no overlay.
  static void ResetStaticState();

  std::string TypeName() const override { return "AppEngine"; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void Init();

  bool ShowFps = false;
  ModuleList GameModules;
  std::shared_ptr<IAppEntry> AppEntry;
  bool IsInited = false;

 private:
  static platform::Routine DoInit(platform::Handle<AppEngine> self);
  static platform::Routine DoInitModules(platform::Handle<AppEngine> self);

  bool _isNewByStatic = false;

  static inline bool isDebugBuild_ = false;
  static inline std::unique_ptr<FpsWatcher> renderWatcher_;
  static inline platform::Handle<AppEngine> engineInstance_;
};

}  // namespace zt::boot
