#include "platform/core/main_thread_queue.hpp"

#include <exception>

#include "platform/core/log_console.hpp"

namespace zt::platform {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(work_);
  }
  // One failing item must not cost the rest of the batch: log it, as the engine does for callbacks.
  for (auto& w : batch) {
    try {
      w();
    } catch (const std::exception& e) {
      Console().Write(LogType::Exception, std::string("main-thread work failed: ") + e.what());
    } catch (...) {
      Console().Write(LogType::Exception, "main-thread work failed: unknown exception");
    }
  }
  return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return work_.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex_);
  work_.clear();
}

MainThreadQueue& MainThread() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace zt::platform
