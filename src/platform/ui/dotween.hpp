#pragma once
// The tweening library that game code uses beside the UI toolkit's own tweens: tweens of a value
// set through a setter, advanced by the library once per frame. Clear kills and forgets them all
// (releasing their setters and callbacks, which may belong to scripts); without `destroy` the
// library itself stays set up with its settings.
#include <cstddef>
#include <functional>
#include <memory>

namespace zt::platform {

class DOTweenTween {
 public:
  using Setter = std::function<void(double)>;
  using Callback = std::function<void()>;

  DOTweenTween(double from, double to, double duration, Setter setter);

  DOTweenTween& OnComplete(Callback callback);
  void Kill();
  bool IsActive() const { return !killed_; }

  // One step of `delta` seconds; the library's business.
  void Advance(double delta);

 private:
  friend class DOTween;
  void Release();

  double from_;
  double to_;
  double duration_;
  double elapsed_ = 0;
  bool killed_ = false;
  Setter setter_;
  Callback onComplete_;
};

class DOTween {
 public:
  // Sets the library up (once; a later call keeps the first set-up).
  static void Init();
  static bool IsInitialized();

  // A tween setting values from `from` to `to` over `duration` seconds; sets the library up first.
  static std::shared_ptr<DOTweenTween> To(DOTweenTween::Setter setter, double from, double to,
                                          double duration);
  // Advances every tween by `delta` seconds and forgets the finished and killed ones.
  static void ManualUpdate(double delta);
  // Kills and forgets every tween without completing it. With `destroy` the library is also
  // taken down and sets itself up again on next use. Recorded in the trace.
  static void Clear(bool destroy = false);
  static std::size_t TotalActiveTweens();
};

}  // namespace zt::platform
