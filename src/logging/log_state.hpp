#pragma once
// Inside the logger: its process-wide state. Constant-initialised, so logging works from the first
// call; the stage is read lazily on first need, and a stage reader that itself logs sees a
// non-production logger instead of waiting for itself.
#include <atomic>

#include "logging/log.hpp"

namespace zt::logging::detail {

struct LogState {
  std::atomic<int> level{static_cast<int>(LogLevel::Info)};
  std::atomic<bool> production{false};
  std::atomic<bool> editor{false};
  std::atomic<bool> logFile{false};
  std::atomic<bool> hookInstalled{false};
  std::atomic<SubscriptionId> fileSink{0};
  std::atomic<int> initialised{0};  // 0 not yet, 2 done
};

LogState& State();
// Reads the stage and the editor flag once (again after ResetLogState).
void EnsureInitialised();

}  // namespace zt::logging::detail
