#pragma once
// Upward calls of the logger. Layers above install their own at start; tests install fakes.
#include <functional>
#include <string>

#include "platform/text/date_time.hpp"

namespace zt::logging {

struct LogHooks {
  // The build stage, read once when the logger initialises. The gate configuration installs its
  // stage accessor; the default reads the packaged "stage" file (trimmed), "Develop" without one.
  std::function<std::string()> stage;
  // Local time now: the line stamps and the date of the daily file. Default: the device clock.
  std::function<platform::DateTime()> localNow;
};

LogHooks& Hooks();

// The defaults, for tests that installed fakes.
std::string ReadPackagedStage();
void RestoreDefaultHooks();

}  // namespace zt::logging
