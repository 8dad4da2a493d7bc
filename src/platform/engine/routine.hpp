#pragma once
// Resumable routines: C++20 coroutines hosted by a component and resumed by the engine's frame.
//
//   Routine Blink(Handle<Lamp> lamp) {
//     while (true) {
//       lamp->Toggle();
//       co_await WaitSeconds{0.5};   // scaled time: nothing waits out while the time scale is 0
//     }
//   }
//   component.StartRoutine(Blink(lamp));   // the first step (up to the first co_await) runs here
//
// What a routine can co_await:
//   WaitSeconds{s}   s seconds of scaled time         WaitRealtime{s}  s seconds of unscaled time
//   NextFrame{}      the next frame's routine phase   EndOfFrame{}     this frame's end-of-frame phase
//   WaitUntil{fn}    until fn() returns true          another Routine  runs it now, waits until it ends;
//                                                     its exception comes out of the co_await
//   a RoutineHandle  waits until that separately started routine ends
//
// Making a new awaitable (e.g. a web request that completes later): derive from RoutineWait and
// override Ready(); the engine polls Ready() once per frame in the routine phase (or in the
// end-of-frame phase when Phase() says so) and resumes the routine once it returns true. Begin()
// is called once when the routine suspends on the wait, with the engine's clock at that moment.
// A type that is not itself a wait can instead offer `SomeWait AsRoutineWait() const` (or
// `&&`-qualified), returning a RoutineWait-derived object by value:
//
//   struct RequestDone final : RoutineWait {
//     std::shared_ptr<Request> request;
//     bool Ready(const RoutineTime&) override { return request->Finished(); }
//   };
//   class Request { public: RequestDone AsRoutineWait() const; ... };   // co_await *request;
//
// A wait is polled no earlier than the frame after the one in which the routine suspended (an
// EndOfFrame wait: the same frame's end-of-frame phase, if that phase has not begun yet).
//
// A routine ends when its body returns, when its host is destroyed or its host's object is
// deactivated, or when it is stopped; its coroutine frame is then destroyed, so the destructors of
// its locals run. An exception escaping a routine is logged on the engine console; the engine
// goes on. Coroutine lambdas must not rely on captures (the lambda object dies before the routine
// ends): pass what the routine needs as parameters.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace zt::platform {

enum class WaitPhase { AfterUpdate, EndOfFrame };

// The engine clock as a wait sees it.
struct RoutineTime {
  double scaledTime = 0;    // Time::ScaledTime()
  double unscaledTime = 0;  // Time::UnscaledTime()
  std::int64_t frame = 0;   // Time::FrameCount()
};

class RoutineWait {
 public:
  virtual ~RoutineWait() = default;
  virtual void Begin(const RoutineTime& /*now*/) {}
  virtual bool Ready(const RoutineTime& now) = 0;
  virtual WaitPhase Phase() const { return WaitPhase::AfterUpdate; }
};

class WaitSeconds final : public RoutineWait {
 public:
  explicit WaitSeconds(double seconds) : seconds_(seconds) {}
  void Begin(const RoutineTime& now) override { due_ = now.scaledTime + seconds_; }
  bool Ready(const RoutineTime& now) override;

 private:
  double seconds_;
  double due_ = 0;
};

class WaitRealtime final : public RoutineWait {
 public:
  explicit WaitRealtime(double seconds) : seconds_(seconds) {}
  void Begin(const RoutineTime& now) override { due_ = now.unscaledTime + seconds_; }
  bool Ready(const RoutineTime& now) override;

 private:
  double seconds_;
  double due_ = 0;
};

class NextFrame final : public RoutineWait {
 public:
  bool Ready(const RoutineTime&) override { return true; }
};

class EndOfFrame final : public RoutineWait {
 public:
  bool Ready(const RoutineTime&) override { return true; }
  WaitPhase Phase() const override { return WaitPhase::EndOfFrame; }
};

class WaitUntil final : public RoutineWait {
 public:
  explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
  bool Ready(const RoutineTime&) override { return condition_(); }

 private:
  std::function<bool()> condition_;
};

class RoutineScheduler;

namespace detail {
// Shared by the scheduler and the handles of one started routine.
struct RoutineState {
  std::uint64_t id = 0;
  bool finished = false;
};
}  // namespace detail

// Waits until a separately started routine has ended (finished, failed or stopped).
class RoutineEnd final : public RoutineWait {
 public:
  explicit RoutineEnd(std::shared_ptr<const detail::RoutineState> state) : state_(std::move(state)) {}
  bool Ready(const RoutineTime&) override { return !state_ || state_->finished; }

 private:
  std::shared_ptr<const detail::RoutineState> state_;
};

// A started routine, as returned by Component::StartRoutine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<const detail::RoutineState> state) : state_(std::move(state)) {}
  bool Running() const { return state_ && !state_->finished; }
  std::uint64_t Id() const { return state_ ? state_->id : 0; }
  RoutineEnd AsRoutineWait() const { return RoutineEnd(state_); }
  bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<const detail::RoutineState> state_;
};

template <class T>
concept RoutineWaitType = std::is_base_of_v<RoutineWait, std::remove_cvref_t<T>>;

template <class T>
concept ConvertsToRoutineWait = requires(T&& t) {
  { std::forward<T>(t).AsRoutineWait() } -> RoutineWaitType;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::unique_ptr<RoutineWait> wait;  // what this frame is suspended on, if anything
    bool waitBegun = false;
    std::int64_t waitFrame = 0;
    promise_type* child = nullptr;   // the nested routine this frame is awaiting
    promise_type* parent = nullptr;  // the frame awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <RoutineWaitType W>
    auto await_transform(W&& wait) {
      return WaitAwaiter{std::make_unique<std::remove_cvref_t<W>>(std::forward<W>(wait))};
    }
    template <ConvertsToRoutineWait T>
    requires(!RoutineWaitType<T>) auto await_transform(T&& source) {
      return await_transform(std::forward<T>(source).AsRoutineWait());
    }
    auto await_transform(Routine&& nested) { return NestedAwaiter(std::exchange(nested.handle_, {})); }
    // Anything else (std::suspend_always, foreign awaitables) would suspend without the engine
    // knowing when to resume, so it does not compile.
    template <class T>
    void await_transform(T&&) = delete;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

 private:
  friend class RoutineScheduler;
  explicit Routine(CoroutineHandle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  struct WaitAwaiter {
    std::unique_ptr<RoutineWait> wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle self) noexcept {
      auto& p = self.promise();
      p.wait = std::move(wait);
      p.waitBegun = false;
    }
    void await_resume() const noexcept {}
  };

  // Owns the nested routine's frame while the parent awaits it.
  struct NestedAwaiter {
    CoroutineHandle nested;
    explicit NestedAwaiter(CoroutineHandle h) : nested(h) {}
    NestedAwaiter(NestedAwaiter&& other) noexcept : nested(std::exchange(other.nested, {})) {}
    NestedAwaiter& operator=(NestedAwaiter&&) = delete;
    ~NestedAwaiter() { Release(); }
    void Release() {
      if (nested) std::exchange(nested, {}).destroy();
    }
    // The nested routine's first step runs at once, inside the co_await.
    bool await_ready() {
      if (!nested) return true;
      nested.resume();
      return nested.done();
    }
    void await_suspend(CoroutineHandle self) noexcept {
      self.promise().child = &nested.promise();
      nested.promise().parent = &self.promise();
    }
    void await_resume() {
      std::exception_ptr error = nested ? nested.promise().error : nullptr;
      Release();
      if (error) std::rethrow_exception(error);
    }
  };

  CoroutineHandle handle_;
};

}  // namespace zt::platform
