#pragma once
// A list of handlers for one kind of event of a display object (its clicks, for instance).
#include <functional>
#include <utility>
#include <vector>

namespace zt::platform {

class EventListener {
 public:
  using Callback = std::function<void()>;

  void Add(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  // Replaces every handler by this one (none for an empty callback).
  void Set(Callback callback) {
    callbacks_.clear();
    Add(std::move(callback));
  }
  void Clear() { callbacks_.clear(); }
  bool IsEmpty() const { return callbacks_.empty(); }

  // Calls every handler in order on a copy of the list, so a handler may change the list or dispose
  // the object that owns it. An exception from a handler goes to the caller; later handlers do not run.
  void Call() const {
    const std::vector<Callback> snapshot = callbacks_;
    for (const auto& callback : snapshot) callback();
  }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace zt::platform
