#include "platform/ui/g_tween.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {
namespace {

std::vector<std::shared_ptr<GTweener>>& Tweens() {
  static std::vector<std::shared_ptr<GTweener>> tweens;
  return tweens;
}

}  // namespace

GTweener::GTweener(double start, double end, double duration)
    : start_(start), end_(end), duration_(duration), value_(start) {
  if (!std::isfinite(duration) || duration < 0)
    throw std::invalid_argument("a tween's duration must be finite and not negative");
}

GTweener& GTweener::OnUpdate(Callback callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

GTweener& GTweener::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}

GTweener& GTweener::SetIgnoreEngineTimeScale(bool ignore) {
  ignoreTimeScale_ = ignore;
  return *this;
}

double GTweener::normalizedTime() const {
  return duration_ <= 0 ? 1.0 : std::min(elapsed_ / duration_, 1.0);
}

void GTweener::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    elapsed_ = duration_;
    Finish();
  }
  killed_ = true;
}

void GTweener::Advance(double delta) {
  if (killed_) return;
  elapsed_ += std::max(delta, 0.0);
  if (elapsed_ >= duration_) {
    Finish();
    killed_ = true;
    return;
  }
  value_ = start_ + (end_ - start_) * normalizedTime();
  if (!onUpdate_) return;
  const Callback update = onUpdate_;  // the callback may clear the manager, releasing its own copy
  update(*this);
}

void GTweener::Finish() {
  value_ = end_;
  // Callbacks are copied out first: one of them may clear the manager and with it this tween.
  Callback update = onUpdate_;
  Callback complete = onComplete_;
  if (update) update(*this);
  if (complete) complete(*this);
}

void GTweener::Forget() {
  killed_ = true;
  onUpdate_ = nullptr;
  onComplete_ = nullptr;
}

std::shared_ptr<GTweener> TweenManager::CreateTween(double start, double end, double duration) {
  auto tween = std::make_shared<GTweener>(start, end, duration);
  Tweens().push_back(tween);
  return tween;
}

void TweenManager::Update() {
  Trace().Record("ui", "TweenManager.Update");
  Advance();
}

void TweenManager::Advance() {
  const Engine* engine = Engine::CurrentOrNull();
  const double scaled = engine != nullptr ? engine->GetTime().DeltaTime() : 0.0;
  const double unscaled = engine != nullptr ? engine->GetTime().UnscaledDeltaTime() : 0.0;
  // A copy: callbacks may add tweens (they run from the next update) or clean the manager.
  const auto running = Tweens();
  for (const auto& tween : running) tween->Advance(tween->ignoreEngineTimeScale() ? unscaled : scaled);
  std::erase_if(Tweens(), [](const std::shared_ptr<GTweener>& tween) { return tween->killed(); });
}

void TweenManager::Clean() {
  Trace().Record("ui", "TweenManager.Clean");
  // Moved out before release: a callback's owner may reach the manager while it is destroyed.
  auto dropped = std::move(Tweens());
  Tweens().clear();
  for (const auto& tween : dropped) tween->Forget();
}

std::size_t TweenManager::TweenCount() {
  return Tweens().size();
}

}  // namespace zt::platform
