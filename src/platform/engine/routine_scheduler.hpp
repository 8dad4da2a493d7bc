#pragma once
// The engine's table of running routines. Every resume goes through here, so the scheduler always
// knows which wait a routine suspended on and when to poll it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace zt::platform {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step now; the returned handle reads finished if the routine already ended.
  RoutineHandle Start(Component& host, Routine routine, const RoutineTime& now);
  void Stop(const Component& host, const RoutineHandle& routine);
  void StopAll(const Component& host);
  void StopEverything();
  // Resumes the routines whose wait of this phase is ready.
  void Run(WaitPhase phase, const RoutineTime& now);
  std::size_t Running() const;
  std::size_t RunningOn(const Component& host) const;

 private:
  struct Task;
  void Step(Task& task, const RoutineTime& now, bool first);
  void Settle(Task& task, const RoutineTime& now);
  void Finish(Task& task);
  void RequestStop(Task& task);
  void Compact();

  std::vector<std::unique_ptr<Task>> tasks_;
  std::uint64_t nextId_ = 1;
  int runDepth_ = 0;
};

}  // namespace zt::platform
