#pragma once
// cpp-httplib's worker pool, except that the constructor returns only once every worker waits
// for work. A server built on it is quiet when it starts, so a test may fork right after: no
// worker is still starting up inside the allocator whose lock the child would inherit.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zt::devservers {

class ReadyThreadPool : public httplib::TaskQueue {
 public:
  explicit ReadyThreadPool(std::size_t workers) {
    threads_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return parked_ == threads_.size(); });
  }
  ~ReadyThreadPool() override { shutdown(); }
  ReadyThreadPool(const ReadyThreadPool&) = delete;
  ReadyThreadPool& operator=(const ReadyThreadPool&) = delete;

  void enqueue(std::function<void()> job) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    changed_.notify_one();
  }

  // Runs the queued jobs to the end, then joins the workers.
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    changed_.notify_all();
    for (auto& thread : threads_) thread.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    ++parked_;
    changed_.notify_all();  // the constructor waits for every worker
    for (;;) {
      changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      job = nullptr;
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  std::size_t parked_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace zt::devservers
