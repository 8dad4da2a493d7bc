/*
 * Runs the engine as one object: the constructor claims the single current slot, RunFrame takes
 * the subsystems through a fixed sequence of phases, and the destructor shuts the scene down and
 * frees the slot. Components are visited through lists of handles, so a callback may destroy
 * others that are still waiting their turn. An exception escaping a component callback or a frame
 * hook is written to the console and the loop goes on. The mutex covers claiming and clearing the
 * slot and posting messages, while other readers of the slot use a plain atomic load.
 */
#include "platform/engine/engine.hpp"

#include <atomic>
#include <clocale>
#include <locale>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/core/log_console.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace zt::platform {

namespace {
// The one running engine. The mutex lets other threads post messages while the engine may be
// going away.
std::mutex currentMutex;
std::atomic<Engine*> current{nullptr};

// Gives the console context, such as "Player.Mover.Update", or "Mover.Update" when there is no
// owner to name.
std::string Describe(const Component& c, const char* callback) {
  auto owner = c.OwnerHandle();
  return (owner ? owner->Name() + "." : std::string()) + c.TypeName() + "." + callback;
}

// Resets the flag on every way out of the scope, so a frame that throws does not leave it set and
// make each later RunFrame refuse to run.
class FrameFlag {
 public:
  explicit FrameFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~FrameFlag() { flag_ = false; }

 private:
  bool& flag_;
};
}  // namespace

// Rethrows the stored exception to learn its type, so `error` must not be null. Since typeid sees
// through the reference, a std::out_of_range is logged under its own name, not as std::exception.
void ReportException(const std::string& context, std::exception_ptr error) {
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = ShortTypeName(typeid(e)) + ": " + e.what();
  } catch (...) {
    message = "unknown exception";
  }
  Console().Write(LogType::Exception, message, context);
}

bool RunGuarded(const std::string& context, const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (...) {
    ReportException(context, std::current_exception());
    return false;
  }
}

Engine::Engine(EngineOptions options) {
  {
    // The check and the store share one lock, so two threads constructing engines cannot both find
    // the slot free.
    std::lock_guard lock(currentMutex);
    if (current.load())
      throw std::logic_error("an engine is already running; destroy it before making another");
    current.store(this);
  }
  // Number and date texts never depend on the machine's language.
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  Console().SetMainThread(std::this_thread::get_id());

  application_.platform = options.platform;
  application_.persistentDataPath = options.persistentDataPath;
  application_.streamingAssetsPath = options.streamingAssetsPath;
  application_.dataPath = options.dataPath;
  application_.temporaryCachePath = options.temporaryCachePath;
  application_.consoleLogPath = options.consoleLogPath;
  clock_ = options.clock ? std::move(options.clock) : std::make_unique<ManualClock>();
  scene_ = std::make_unique<Scene>(*this);
  try {
    prefs_ = PlayerPrefsStore(options.persistentDataPath);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the slot is freed by hand;
    // otherwise it would point at a dead engine and block the next one.
    std::lock_guard lock(currentMutex);
    current.store(nullptr);
    throw;
  }
}

// The order matters: components hear of the quit while the scene is still whole, settings are
// saved after the objects are destroyed so that values written during destruction are included,
// and the slot is cleared last so that callbacks can still use Current().
Engine::~Engine() {
  Broadcast("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
  routines_.StopEverything();
  scene_->DestroyAll();
  // An exception leaving a destructor would end the process, so a failed save is logged instead.
  try {
    prefs_.Save();
  } catch (const std::exception& e) {
    Console().LogError(std::string("PlayerPrefs: ") + e.what());
  }
  // Waits for a SendMessage already in progress before the members go away; later calls find null
  // and throw.
  std::lock_guard lock(currentMutex);
  current.store(nullptr);
}

Engine& Engine::Current() {
  Engine* engine = current.load();
  if (!engine) throw std::logic_error("no engine is running: create a zt::platform::Engine first");
  return *engine;
}

Engine* Engine::CurrentOrNull() {
  return current.load();
}

RoutineTime Engine::Now() const {
  return {time_.ScaledTime(), time_.UnscaledTime(), time_.FrameCount()};
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::StepFrames(int count, double delta) {
  ManualClock* manual = GetManualClock();
  if (!manual) throw std::logic_error("StepFrames needs the engine to run on a ManualClock");
  manual->SetFrameDelta(delta);
  RunFrames(count);
}

// Each handle is resolved just before its call, because an earlier callback may have destroyed or
// disabled the component. Unstarted components are skipped, so one added in the first of three
// fixed steps gets no FixedUpdate in the other two.
template <class F>
void Engine::ForEachLive(const std::vector<Handle<Component>>& components, const char* callback, F&& call) {
  for (const auto& handle : components) {
    Component* c = handle.Get();
    if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
    try {
      call(*c);
    } catch (...) {
      ReportException(Describe(*c, callback), std::current_exception());
    }
  }
}

void Engine::StartPending(const std::vector<Handle<Component>>& components) {
  for (const auto& handle : components) {
    Component* c = handle.Get();
    if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not repeated and the component still gets its
    // updates. Inactive components stay pending until a later pass finds them active.
    c->started_ = true;
    try {
      c->Start();
    } catch (...) {
      ReportException(Describe(*c, "Start"), std::current_exception());
    }
  }
}

void Engine::RunFrame() {
  if (inFrame_) throw std::logic_error("RunFrame called from inside a frame");
  FrameFlag inFrame(inFrame_);
  double delta = clock_->NextFrameDelta(application_.targetFrameRate);
  time_.BeginFrame(delta, clock_->Now());

  if (int steps = time_.TakeFixedSteps(); steps > 0) {
    StartPending(scene_->AllComponents());
    for (int i = 0; i < steps; ++i) {
      time_.SetInFixedStep(true);
      ForEachLive(scene_->AllComponents(), "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
      time_.SetInFixedStep(false);
    }
  }
  // These hooks run once per frame, even when no fixed step was due.
  RunHooks(FramePhase::FixedSteps);

  // Input changes are applied first, so code run by the queue, the console and the messages sees
  // this frame's keys.
  input_.BeginFrame();
  RunGuarded("main-thread queue", [] { MainThread().Drain(); });
  RunGuarded("log console delivery", [] { Console().DeliverToMainThread(); });
  messages_.Deliver(*scene_);
  RunHooks(FramePhase::InputAndMessages);

  // One list serves both passes: a component added during Start or Update is not in it and waits
  // for a later frame to be started.
  auto components = scene_->AllComponents();
  StartPending(components);
  ForEachLive(components, "Update", [](Component& c) { c.Update(); });
  RunHooks(FramePhase::Update);

  routines_.Run(WaitPhase::AfterUpdate, Now());
  RunHooks(FramePhase::Routines);

  invokes_.Run(Now());
  RunHooks(FramePhase::Invocations);

  ForEachLive(scene_->AllComponents(), "LateUpdate", [](Component& c) { c.LateUpdate(); });
  RunHooks(FramePhase::LateUpdate);

  // After the late-update hooks, so the GUI sees the cameras where they end the frame.
  ForEachLive(scene_->AllComponents(), "OnGUI", [](Component& c) { c.OnGUI(); });
  RunHooks(FramePhase::Gui);

  routines_.Run(WaitPhase::EndOfFrame, Now());
  RunHooks(FramePhase::EndOfFrame);

  // Comes after the last callbacks, so the phases above still find objects whose destruction was
  // deferred. Memory is released after the Destroys hooks have run.
  scene_->RunDeferredDestroys();
  RunHooks(FramePhase::Destroys);
  scene_->ReleaseDestroyed();
}

// Unlike ForEachLive, this also reaches components whose Start has not run yet.
template <class F>
void Engine::Broadcast(const char* callback, F&& call) {
  for (const auto& handle : scene_->AllComponents()) {
    Component* c = handle.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    try {
      call(*c);
    } catch (...) {
      ReportException(Describe(*c, callback), std::current_exception());
    }
  }
}

void Engine::SetApplicationFocus(bool hasFocus) {
  // Stored before the broadcast, so callbacks reading the state see the new value.
  application_.isFocused = hasFocus;
  Broadcast("OnApplicationFocus", [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::SetApplicationPause(bool paused) {
  application_.isPaused = paused;
  Broadcast("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void Engine::RemoveFrameHook(HookId id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// Works on copies, because a hook may add or remove hooks and so change hooks_ while it runs. A
// hook added for the phase in progress first runs the next time that phase comes round.
void Engine::RunHooks(FramePhase phase) {
  std::vector<Hook> due;
  for (const auto& h : hooks_)
    if (h.phase == phase) due.push_back(h);
  for (const auto& h : due) {
    // A hook removed by an earlier one in this phase does not run.
    bool present = std::any_of(hooks_.begin(), hooks_.end(), [&](const Hook& x) { return x.id == h.id; });
    if (present) RunGuarded("frame hook", h.run);
  }
}

void SendMessage(std::string objectName, std::string operation, std::string text) {
  // Held through Post, so the engine cannot be torn down in the middle of it.
  std::lock_guard lock(currentMutex);
  Engine* engine = current.load();
  if (!engine) throw std::logic_error("SendMessage: no engine is running");
  engine->GetMessages().Post(std::move(objectName), std::move(operation), std::move(text));
}

void Engine::SkipInstanceIdsTo(std::int64_t next) {
  // With the next id at 5, asking for 4 throws, 5 changes nothing and 100 gives the next object id
  // 100.
  if (next < nextInstanceId_)
    throw std::invalid_argument("instance ids only move forward: " + std::to_string(next) + " < " +
                                std::to_string(nextInstanceId_));
  nextInstanceId_ = next;
}

}  // namespace zt::platform
