#pragma once
// A multicast list of gesture handlers. Handlers are registered under a key (any address that
// names the subscriber): a key registered twice runs twice, and a removal takes one registration.
// Dispatch runs over a copy, so handlers may register and remove during it, and each handler is
// guarded as the engine guards callbacks: one that throws is logged and the rest still run.
#include <functional>
#include <string>
#include <vector>

#include "platform/gestures/gesture.hpp"

namespace zt::platform {

class GestureEvent {
 public:
  using Handler = std::function<void(const Gesture&)>;

  void Add(const void* key, Handler handler) { handlers_.push_back({key, std::move(handler)}); }
  // Removes the latest registration under `key`; false when there is none.
  bool Remove(const void* key);
  std::size_t Count() const { return handlers_.size(); }
  std::size_t Count(const void* key) const;
  void Raise(const Gesture& gesture, const std::string& context) const;

 private:
  struct Entry {
    const void* key;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace zt::platform
