#pragma once
// Command-line options of the runner.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "console_printer.hpp"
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
  bool verbose = false;             // with a log file: the terminal shows every console line as well
  std::optional<std::filesystem::path> logFile;    // every console line goes here
  bool summary = false;                            // print a summary of the run at exit
  std::optional<std::filesystem::path> traceFile;  // record the call trace and write it here at exit
  DialogPolicy dialog;                             // what to do when the loading view shows a dialog
};

// What parsing decided: run with these options, or end now with an exit code (after --help, or
// after a usage error that has already been printed).
struct ExitNow {
  int code;
};
using ParseResult = std::variant<RunnerOptions, ExitNow>;

ParseResult ParseOptions(int argc, const char* const* argv);

// What the terminal shows of the console: without a log file everything (only warnings and
// errors when quiet); with one, the game's print output and the warnings and errors, unless
// verbose (everything) or quiet.
ConsoleFilter TerminalFilterFor(const RunnerOptions& options);
// Whether the loading view's lines reach the terminal: not when quiet with a log file.
bool ShowsLoadingView(const RunnerOptions& options);

}  // namespace zt::gameclient
