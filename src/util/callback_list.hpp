#pragma once
// A list of C++ callbacks that can be subscribed and unsubscribed; raising calls a snapshot, so
// a callback may unsubscribe itself.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zt::util {

template <class... A>
class CallbackList {
 public:
  using Callback = std::function<void(A...)>;
  using Id = std::uint64_t;

  Id Add(Callback fn) {
    entries_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Raise(A... args) const {
    auto snapshot = entries_;
    for (const auto& entry : snapshot) entry.fn(args...);
  }
  std::size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Id id;
    Callback fn;
  };
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace zt::util
