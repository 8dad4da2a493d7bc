#pragma once
// Work posted from any thread to run on the main thread; the frame loop drains it once per frame,
// in the input-and-messages phase. Used for Java-side messages and off-thread log deliveries.
#include <functional>
#include <mutex>
#include <vector>

namespace zt::platform {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs everything posted before the call; work posted while draining waits for the next drain.
  std::size_t Drain();
  std::size_t Pending() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
};

MainThreadQueue& MainThread();

}  // namespace zt::platform
