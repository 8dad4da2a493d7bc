#pragma once
// Command-line options of the runner.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "dialog_policy.hpp"
#include "platform/engine/application.hpp"

namespace zt::gameclient {

struct RunnerOptions {
  std::filesystem::path package;  // the application package folder (read only)
  std::filesystem::path data;     // the persistent data folder (created when missing)
  platform::RuntimePlatform platform = platform::RuntimePlatform::Android;
  std::optional<long long> frames;  // frame budget
  std::optional<double> seconds;    // time budget, in clock seconds
  bool fast = false;                // no sleeping: each frame advances the clock by one target period
  bool quiet = false;               // print only warnings and errors
  DialogPolicy dialog;              // what to do when the loading view shows a dialog
};

// What parsing decided: run with these options, or end now with an exit code (after --help, or
// after a usage error that has already been printed).
struct ExitNow {
  int code;
};
using ParseResult = std::variant<RunnerOptions, ExitNow>;

ParseResult ParseOptions(int argc, const char* const* argv);

}  // namespace zt::gameclient
