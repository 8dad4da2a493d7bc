#pragma once
// The headless engine: one object owning the scene, time, clock, application and screen facts,
// player settings, routines, delayed invocations and queued messages. At most one engine exists
// at a time; the static accessors (Application::, Time::, Screen::, PlayerPrefs::, GameObject::Find,
// Destroy, SendMessage) reach it through Engine::Current().
//
// One frame (RunFrame), in this order:
//   1. fixed steps       (Start of new components first; FixedUpdate per due step)
//   2. input and messages (key changes, the main-thread queue, the console's main-thread delivery,
//                          SendMessage)
//   3. update            (Start of new components first; Update)
//   4. routines          (routines waiting on NextFrame, WaitSeconds, ...)
//   5. invocations       (due Invoke calls)
//   6. late update
//   7. GUI pass          (OnGUI)
//   8. end of frame      (routines waiting on EndOfFrame)
//   9. destroys          (deferred Destroy calls; memory of destroyed objects released)
// Frame hooks let other layers do per-frame work at the end of a phase (e.g. the web layer
// finishing transfers in the input phase, so routines see them in the same frame).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/invoke.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/routine_scheduler.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/send_message.hpp"
#include "platform/engine/time.hpp"

namespace zt::platform {

enum class FramePhase {
  FixedSteps,
  InputAndMessages,
  Update,
  Routines,
  Invocations,
  LateUpdate,
  Gui,
  EndOfFrame,
  Destroys
};

struct EngineOptions {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string persistentDataPath;  // also where player settings live; empty: settings in memory
  std::string streamingAssetsPath;
  std::string dataPath;
  std::string temporaryCachePath;
  std::string consoleLogPath;
  std::unique_ptr<Clock> clock;  // a ManualClock when not given
};

class Engine {
 public:
  using HookId = std::uint64_t;

  // Makes this the current engine; throws std::logic_error if another one exists. Sets the
  // invariant ("C") locale for the process and loads the player settings.
  explicit Engine(EngineOptions options = {});
  // Tells every active and enabled component of the quit, destroys every object (OnDestroy runs),
  // saves the player settings, clears Current().
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; throws std::logic_error naming the caller's need when none exists.
  static Engine& Current();
  static Engine* CurrentOrNull();

  void RunFrame();
  void RunFrames(int count);
  // Sets the ManualClock's delta and runs `count` frames; throws if the clock is not manual.
  void StepFrames(int count, double delta);
  bool InFrame() const { return inFrame_; }

  Scene& GetScene() { return *scene_; }
  EngineTime& GetTime() { return time_; }
  const EngineTime& GetTime() const { return time_; }
  ApplicationState& GetApplication() { return application_; }
  ScreenState& GetScreen() { return screen_; }
  InputState& GetInput() { return input_; }
  PlayerPrefsStore& GetPrefs() { return prefs_; }
  Clock& GetClock() { return *clock_; }
  ManualClock* GetManualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }
  RoutineScheduler& GetRoutines() { return routines_; }
  InvokeScheduler& GetInvokes() { return invokes_; }
  MessageQueue& GetMessages() { return messages_; }
  RoutineTime Now() const;

  // Focus and pause changes, delivered at once to every active and enabled component.
  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPause(bool paused);

  HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(HookId id);

  // Issued to every object made by this engine.
  std::int64_t NextInstanceId() { return nextInstanceId_++; }
  // For tests of id ranges: ids continue from `next`, which may only move forward (ids are
  // never reused).
  void SkipInstanceIdsTo(std::int64_t next);
  // Stamped by every OnEnable; rises across the whole engine.
  std::uint64_t NextActivationNumber() { return ++lastActivation_; }

 private:
  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> run;
  };
  void RunHooks(FramePhase phase);
  void StartPending(const std::vector<Handle<Component>>& components);
  // Calls `call` on every active and enabled component, logging what escapes.
  template <class F>
  void Broadcast(const char* callback, F&& call);
  template <class F>
  void ForEachLive(const std::vector<Handle<Component>>& components, const char* callback, F&& call);

  ApplicationState application_;
  ScreenState screen_;
  InputState input_;
  EngineTime time_;
  std::unique_ptr<Clock> clock_;
  PlayerPrefsStore prefs_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  MessageQueue messages_;
  std::unique_ptr<Scene> scene_;
  std::vector<Hook> hooks_;
  HookId nextHookId_ = 1;
  std::int64_t nextInstanceId_ = 1;
  std::uint64_t lastActivation_ = 0;
  bool inFrame_ = false;
};

// Runs `call`; an escaping exception is logged on the engine console as the engine logs one: an
// entry of type Exception, message "<type>: <what>", `context` as the stack text. Returns false
// when it threw.
bool RunGuarded(const std::string& context, const std::function<void()>& call);
// Logs the exception as RunGuarded does.
void ReportException(const std::string& context, std::exception_ptr error);

}  // namespace zt::platform
