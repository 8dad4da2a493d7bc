/*
 * Drives started coroutines from their first step to their destruction. Start and Run both resume
 * through Step, which hands over to Settle; Settle lets the parents of ended nested routines go on
 * until the task ends or sits on a wait whose Begin was called. Run polls that wait later and
 * steps again. Finished tasks stay in tasks_ until an outermost Run or StopEverything compacts it.
 */
#include "platform/engine/routine_scheduler.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::platform {

// hostIdentity is only compared as an address, so StopAll still finds the task after the component
// is marked destroyed and host reads dead.
struct RoutineScheduler::Task {
  Handle<Component> host;
  const Component* hostIdentity = nullptr;
  Routine root;
  std::shared_ptr<detail::RoutineState> state;
  std::string context;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

namespace {
using Promise = Routine::promise_type;

Promise* Innermost(Promise* p) {
  while (p->child) p = p->child;
  return p;
}
}  // namespace

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
  StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, const RoutineTime& now) {
  auto owned = std::make_unique<Task>();
  Task& task = *owned;
  task.host = HandleOf(host);
  task.hostIdentity = &host;
  task.root = std::move(routine);
  task.state = std::make_shared<detail::RoutineState>();
  task.state->id = nextId_++;
  task.context = host.Owner().Name() + "." + host.TypeName() + " routine";
  RoutineHandle handle(task.state);
  if (!task.root.Valid()) {
    task.finished = task.state->finished = true;
    return handle;
  }
  // The table holds the Task by pointer, so the reference stays good if the first step starts more
  // routines and the vector grows.
  tasks_.push_back(std::move(owned));
  Step(task, now, true);
  return handle;
}

void RoutineScheduler::Step(Task& task, const RoutineTime& now, bool first) {
  Promise* inner = Innermost(&task.root.handle_.promise());
  // The old wait goes before the resume: if the body now ends or awaits a nested routine, no stale
  // wait is left on this frame.
  if (!first) inner->wait.reset();
  task.running = true;
  Routine::CoroutineHandle::from_promise(*inner).resume();
  task.running = false;
  Settle(task, now);
}

void RoutineScheduler::Settle(Task& task, const RoutineTime& now) {
  while (true) {
    if (task.stopRequested) {
      Finish(task);
      return;
    }
    Promise* inner = Innermost(&task.root.handle_.promise());
    auto handle = Routine::CoroutineHandle::from_promise(*inner);
    if (handle.done()) {
      if (!inner->parent) {
        // Finish destroys the frame that holds the error, so it is taken out first.
        std::exception_ptr error = inner->error;
        std::string context = task.context;
        Finish(task);
        if (error) ReportException(context, error);
        return;
      }
      // A nested routine ended: its parent goes on in the same step (and receives its exception).
      Promise* parent = inner->parent;
      // Unlinked before the resume, because the parent's await_resume destroys the child's frame
      // and Innermost must not walk into it.
      parent->child = nullptr;
      task.running = true;
      Routine::CoroutineHandle::from_promise(*parent).resume();
      task.running = false;
      continue;
    }
    if (inner->wait && !inner->waitBegun) {
      inner->waitBegun = true;
      inner->waitFrame = now.frame;
      inner->wait->Begin(now);
    }
    return;
  }
}

void RoutineScheduler::Finish(Task& task) {
  if (task.finished) return;
  // Set before the frame dies, so a destructor that stops this routine again returns at the check
  // above.
  task.finished = true;
  task.state->finished = true;
  // Destroying the frame runs the destructors of the routine's locals, which may call back here.
  Routine dying = std::move(task.root);
}

void RoutineScheduler::RequestStop(Task& task) {
  if (task.finished) return;
  if (task.running)
    task.stopRequested = true;  // ends when it next suspends; its frame is running now
  else
    Finish(task);
}

// The loops below hold runDepth_ up: a dying frame may call back in, and the table must not be
// compacted under a running loop.
void RoutineScheduler::Stop(const Component& host, const RoutineHandle& routine) {
  ++runDepth_;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    Task& task = *tasks_[i];
    // An empty handle has Id 0 and ids start at 1, so it stops nothing.
    if (task.hostIdentity == &host && task.state->id == routine.Id()) RequestStop(task);
  }
  --runDepth_;
}

void RoutineScheduler::StopAll(const Component& host) {
  ++runDepth_;
  for (std::size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i]->hostIdentity == &host) RequestStop(*tasks_[i]);
  --runDepth_;
}

void RoutineScheduler::StopEverything() {
  ++runDepth_;
  // The size is read again on each turn, so routines started by dying frames are stopped too.
  for (std::size_t i = 0; i < tasks_.size(); ++i) RequestStop(*tasks_[i]);
  --runDepth_;
  if (runDepth_ == 0) Compact();
}

void RoutineScheduler::Run(WaitPhase phase, const RoutineTime& now) {
  ++runDepth_;
  // Routines started while this loop runs are not in the snapshot, so this pass does not poll
  // them.
  std::vector<Task*> snapshot;
  snapshot.reserve(tasks_.size());
  for (auto& t : tasks_)
    if (!t->finished) snapshot.push_back(t.get());
  for (Task* task : snapshot) {
    if (task->finished || task->running) continue;
    if (!task->host) {
      Finish(*task);
      continue;
    }
    Promise* inner = Innermost(&task->root.handle_.promise());
    if (!inner->wait || !inner->waitBegun || inner->wait->Phase() != phase) continue;
    // A wait begun in frame 10 is first polled in frame 11. Without this check NextFrame, whose
    // Ready is always true, could resume in the frame it suspended in.
    if (phase == WaitPhase::AfterUpdate && inner->waitFrame >= now.frame) continue;
    bool ready = false;
    try {
      ready = inner->wait->Ready(now);
    } catch (...) {
      std::string context = task->context;
      Finish(*task);
      ReportException(context, std::current_exception());
      continue;
    }
    if (ready) Step(*task, now, false);
  }
  --runDepth_;
  if (runDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return t->finished; });
}

std::size_t RoutineScheduler::Running() const {
  return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; });
}

std::size_t RoutineScheduler::RunningOn(const Component& host) const {
  return std::count_if(tasks_.begin(), tasks_.end(),
                       [&](const auto& t) { return !t->finished && t->hostIdentity == &host; });
}

}  // namespace zt::platform
