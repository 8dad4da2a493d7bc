#pragma once
// A list of Lua subscribers that C++ raises, for events such as Log.LogErrorEvent. Scripts
// subscribe with event("+", fn) and unsubscribe with event("-", fn) (bind it with BindEvent).
// Subscribers whose Lua state has closed are dropped; nothing dangles across a restart.
// Main thread only.
#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lua/ref.hpp"

namespace zt::lua {

template <class... A>
class Event {
 public:
  void Add(Function fn) {
    if (fn.IsNil()) return;
    subscribers_.push_back(std::make_shared<const Function>(std::move(fn)));
  }

  // Removes the most recent subscription of `fn` (the same Lua function); false if none.
  bool Remove(const Function& fn) {
    for (auto it = subscribers_.rbegin(); it != subscribers_.rend(); ++it) {
      if ((*it)->RawEquals(fn)) {
        subscribers_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  // "+" adds, "-" removes; anything else is an error.
  void Dispatch(std::string_view op, Function fn) {
    if (op == "+") {
      Add(std::move(fn));
    } else if (op == "-") {
      Remove(fn);
    } else {
      throw std::invalid_argument("event operation must be \"+\" or \"-\", got \"" + std::string(op) + "\"");
    }
  }

  void Clear() { subscribers_.clear(); }

  // Live subscribers (drops those of closed states).
  std::size_t Size() {
    Prune();
    return subscribers_.size();
  }

  // Calls every subscriber in subscription order. The list is copied first, so subscribing or
  // unsubscribing during a raise takes effect from the next raise. An error in one subscriber
  // does not stop the others; the first error is rethrown once all have run.
  void Raise(const A&... args) {
    Prune();
    const auto snapshot = subscribers_;
    std::exception_ptr first;
    for (const auto& fn : snapshot) {
      if (!fn->Alive()) continue;
      try {
        fn->Call(args...);
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    if (first) std::rethrow_exception(first);
  }

 private:
  void Prune() {
    std::erase_if(subscribers_, [](const auto& fn) { return !fn->Alive(); });
  }

  std::vector<std::shared_ptr<const Function>> subscribers_;
};

}  // namespace zt::lua
