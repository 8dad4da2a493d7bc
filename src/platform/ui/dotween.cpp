/*
 * Runs value tweens from a process-wide list. Starting a tween puts it in the list, each manual
 * update advances a snapshot of it and then drops the tweens that are no longer active, and
 * clearing releases them without completion. Setters and callbacks may call back into the library,
 * which is why lists and functions are copied or moved out before they run.
 */
#include "platform/ui/dotween.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/call_trace.hpp"

namespace zt::platform {
namespace {

struct Library {
  bool initialized = false;
  std::vector<std::shared_ptr<DOTweenTween>> tweens;
};

Library& State() {
  static Library library;
  return library;
}

}  // namespace

DOTweenTween::DOTweenTween(double from, double to, double duration, Setter setter)
    : from_(from), to_(to), duration_(duration), setter_(std::move(setter)) {
  if (!std::isfinite(duration) || duration < 0)
    throw std::invalid_argument("a tween's duration must be finite and not negative");
}

DOTweenTween& DOTweenTween::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}

void DOTweenTween::Kill() {
  killed_ = true;
}

void DOTweenTween::Advance(double delta) {
  if (killed_) return;
  // Negative steps count as zero, and the clamp makes elapsed_ land exactly on duration_. With
  // duration 2 and elapsed 1.5, a step of 1 gives 2, so t is 1.
  elapsed_ = std::min(elapsed_ + std::max(delta, 0.0), duration_);
  // A zero duration jumps straight to the end value on the first step.
  const double t = duration_ <= 0 ? 1.0 : elapsed_ / duration_;
  // Copies: a setter or callback may clear the library, releasing the tween's own.
  const Setter setter = setter_;
  if (setter) setter(from_ + (to_ - from_) * t);
  // The setter may have killed the tween on its last step; completion is then skipped.
  if (elapsed_ < duration_ || killed_) return;
  // Marked finished before the callback, so that an Advance from inside it returns at once and
  // completion runs a single time.
  killed_ = true;
  const Callback complete = onComplete_;
  if (complete) complete();
}

void DOTweenTween::Release() {
  killed_ = true;
  setter_ = nullptr;
  onComplete_ = nullptr;
}

void DOTween::Init() {
  State().initialized = true;
}

bool DOTween::IsInitialized() {
  return State().initialized;
}

std::shared_ptr<DOTweenTween> DOTween::To(DOTweenTween::Setter setter, double from, double to,
                                          double duration) {
  Init();
  auto tween = std::make_shared<DOTweenTween>(from, to, duration, std::move(setter));
  State().tweens.push_back(tween);
  return tween;
}

void DOTween::ManualUpdate(double delta) {
  const auto running = State().tweens;  // a copy: setters may start or clear tweens
  for (const auto& tween : running) tween->Advance(delta);
  // Works on the live list, not the snapshot, so tweens started by a setter stay and get their
  // first step in the next update.
  std::erase_if(State().tweens,
                [](const std::shared_ptr<DOTweenTween>& tween) { return !tween->IsActive(); });
}

void DOTween::Clear(bool destroy) {
  Trace().Record("ui", "DOTween.Clear", destroy ? "destroy" : "keep");
  // The list is emptied before any setter is released, because destroying one may run code that
  // reaches the library again.
  auto dropped = std::move(State().tweens);
  State().tweens.clear();
  for (const auto& tween : dropped) tween->Release();
  if (destroy) State().initialized = false;
}

std::size_t DOTween::TotalActiveTweens() {
  return State().tweens.size();
}

}  // namespace zt::platform
