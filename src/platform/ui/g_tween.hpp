#pragma once
// The UI toolkit's tweens: a value moved from a start to an end over a duration, advanced by the
// tween manager once per frame. Callbacks may belong to scripts, so clearing the manager drops
// them with the tweens.
#include <functional>
#include <memory>
#include <vector>

namespace zt::platform {

class GTweener {
 public:
  using Callback = std::function<void(GTweener&)>;

  GTweener(double start, double end, double duration);

  GTweener& OnUpdate(Callback callback);
  GTweener& OnComplete(Callback callback);
  // Scaled engine time unless this is set: then the tween runs on while the game is paused.
  GTweener& SetIgnoreEngineTimeScale(bool ignore);

  // Stops the tween; with `complete` it first jumps to the end (update and complete run once).
  void Kill(bool complete = false);

  double value() const { return value_; }
  double normalizedTime() const;
  bool ignoreEngineTimeScale() const { return ignoreTimeScale_; }
  // Killed or finished: the manager forgets it at its next update.
  bool killed() const { return killed_; }

  // One step of `delta` seconds; the manager's business.
  void Advance(double delta);

 private:
  friend class TweenManager;
  void Finish();
  // Killed without its callbacks running, and the callbacks released.
  void Forget();

  double start_;
  double end_;
  double duration_;
  double elapsed_ = 0;
  double value_;
  bool ignoreTimeScale_ = false;
  bool killed_ = false;
  Callback onUpdate_;
  Callback onComplete_;
};

class TweenManager {
 public:
  // A new tween, running from the next update.
  static std::shared_ptr<GTweener> CreateTween(double start, double end, double duration);
  // Advances every running tween by the current frame's delta (scaled or unscaled per tween) and
  // forgets the finished and killed ones. Recorded in the trace.
  static void Update();
  // The same without a trace entry: the stage's per-frame driver.
  static void Advance();
  // Kills and forgets every tween without running its callbacks, releasing them (also for tweens
  // someone still holds). Recorded in the trace.
  static void Clean();
  static std::size_t TweenCount();
};

// The scripts' entry point to the tween manager.
class GTween {
 public:
  static std::shared_ptr<GTweener> To(double start, double end, double duration) {
    return TweenManager::CreateTween(start, end, duration);
  }
  static void Clean() { TweenManager::Clean(); }
};

}  // namespace zt::platform
