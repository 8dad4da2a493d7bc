#include "platform/core/main_thread_queue.hpp"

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
  for (auto& w : batch) w();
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
