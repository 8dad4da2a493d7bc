#pragma once
// Upward calls of the logger. Layers above install their own at start; tests install fakes.
#include <functional>
#include <optional>
#include <string>

#include "platform/text/date_time.hpp"

namespace zt::logging {

struct LogHooks {
  // The build stage, read once when the logger initialises. The gate configuration installs its
  // stage accessor; the default reads the packaged "stage" file (trimmed), "Develop" without one.
  std::function<std::string()> stage;
  // Local time now: the line stamps and the date of the daily file. Default: the device clock.
  std::function<platform::DateTime()> localNow;

  // The crash-reporter set-up's readers, which boot installs: the resource manager's plain-file
  // read (the document copy first when containDocFiles; none when the file is nowhere) and its
  // package read (throws when the package lacks the file), and the boot component's data cache
  // (empty for a missing key). The defaults find no file and give empty values.
  std::function<std::optional<std::string>(const std::string& relPath, bool containDocFiles)> loadFileBytes;
  std::function<std::string(const std::string& relPath)> loadInAppFileBytes;
  std::function<std::string(const std::string& key)> getData;
};

LogHooks& Hooks();

// The defaults, for tests that installed fakes.
std::string ReadPackagedStage();
void RestoreDefaultHooks();

}  // namespace zt::logging
