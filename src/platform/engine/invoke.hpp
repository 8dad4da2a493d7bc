#pragma once
// The engine's table of delayed invocations (Component::Invoke). Each entry names a host
// component and one of its operations; the invocation phase of the frame fires the due ones.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace zt::platform {

class InvokeScheduler {
 public:
  void Schedule(Component& host, std::string name, double seconds, const RoutineTime& now);
  // An empty name cancels every invocation of the host.
  void Cancel(const Component& host, std::string_view name = {});
  bool IsInvoking(const Component& host, std::string_view name = {}) const;
  // Fires what is due, in the order scheduled; entries made while firing wait for the next frame.
  void Run(const RoutineTime& now);
  std::size_t Pending() const { return entries_.size(); }

 private:
  struct Entry {
    Handle<Component> host;
    std::string name;
    double due;          // scaled time
    bool nextFrame;      // delay of 0 or less: fires at the next frame whatever the time scale
    std::int64_t frame;  // frame in which it was scheduled
    std::uint64_t sequence;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace zt::platform
