/*
 * Turns the command line into RunnerOptions or an exit code, and derives from the options what the
 * terminal shows. CLI11 handles syntax, required options and exclusions; the platform and dialog
 * texts are parsed afterwards, because they need the project's own parsers. Either stage ends a
 * usage error with status 2, after a message has been printed.
 */
#include "options.hpp"

#include <CLI/CLI.hpp>

namespace zt::gameclient {

namespace {
// Shared by the help text and the error message, so both list the same names.
constexpr const char* kPlatforms =
    "android, ios, windows, osx, linux, windows-editor, osx-editor, linux-editor";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
  CLI::App app{"Headless game client: runs the engine frame loop on an application package."};
  app.name("gameclient");
  RunnerOptions options;
  // Set before the option is registered, because capture_default_str records the value held at
  // that moment for the help text.
  std::string platformText = "android";
  // Frames and seconds are parsed into plain numbers and copied to the optionals only when given,
  // so that an absent option means no budget and not a budget of 0.
  long long frames = 0;
  double seconds = 0;

  app.add_option("--package", options.package, "Application package folder (the packaged content)")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("--data", options.data,
                 "Persistent data folder (settings, downloads, logs); created if missing")
      ->required();
  app.add_option("--platform", platformText, std::string("Platform profile to report: ") + kPlatforms)
      ->capture_default_str();
  auto* framesOption =
      app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::PositiveNumber);
  auto* secondsOption = app.add_option("--seconds", seconds, "Stop after this many seconds of clock time")
                            ->check(CLI::PositiveNumber);
  // At most one budget can be given, though the runner's check would handle both.
  framesOption->excludes(secondsOption);
  app.add_flag(
      "--fast", options.fast,
      "Run frames back to back without sleeping; the clock advances one target frame period per frame");
  auto* quietFlag = app.add_flag("--quiet", options.quiet,
                                 "Print only warnings and errors of the engine console (with --log, hide the "
                                 "loading view as well)");
  auto* verboseFlag = app.add_flag("--verbose", options.verbose,
                                   "With --log, print every engine console line on the terminal as well");
  verboseFlag->excludes(quietFlag);
  app.add_option("--log", options.logFile,
                 "Write every engine console line to this file; the terminal then shows the loading view, "
                 "dialogs, the game's output and the warnings and errors");
  app.add_flag("--summary", options.summary,
               "At exit, print what the run did: versions, downloads, restart, game entered, exit status");
  app.add_option("--trace", options.traceFile,
                 "Record the engine's call trace (start-up, teardown, Java calls, dialogs) and write it to "
                 "this file at exit; without it nothing is recorded");
  std::string dialogText = "exit";
  app.add_option("--dialog", dialogText,
                 "When the loading view shows a dialog: 'exit' (status 1 with the dialog's text) or "
                 "'relogin[:N]' (press ReLogin up to N times, default 3, then exit)")
      ->capture_default_str();
  app.footer(
      "Without --frames or --seconds the client runs until the game quits. Exit status: the game's quit code "
      "(0 normally), 1 on a fatal error, 2 on bad options.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help or the error and returns CLI11's own code. Help gives 0 and stays 0;
    // its various error codes all become 2, the status promised in the footer.
    int code = app.exit(e);
    return ExitNow{code == 0 ? 0 : 2};
  }

  auto platform = platform::ParsePlatform(platformText);
  if (!platform) {
    std::cerr << "gameclient: unknown platform '" << platformText << "' (expected one of: " << kPlatforms
              << ")\n";
    return ExitNow{2};
  }
  options.platform = *platform;
  auto dialog = ParseDialogPolicy(dialogText);
  if (!dialog) {
    std::cerr << "gameclient: unknown dialog policy '" << dialogText
              << "' (expected exit, relogin or relogin:N)\n";
    return ExitNow{2};
  }
  options.dialog = *dialog;
  // An option converts to true when it appeared on the command line.
  if (*framesOption) options.frames = frames;
  if (*secondsOption) options.seconds = seconds;
  return options;
}

ConsoleFilter TerminalFilterFor(const RunnerOptions& options) {
  // Quiet is tested first, so it wins with or without a log file. After that, no log file means
  // everything is shown, since the terminal is then the only place the lines go.
  if (options.quiet) return ConsoleFilter::WarningsAndErrors;
  if (!options.logFile || options.verbose) return ConsoleFilter::Everything;
  return ConsoleFilter::GameOutput;
}

bool ShowsLoadingView(const RunnerOptions& options) {
  // Quiet alone still shows the loading view, and so does a log file alone; only both together
  // hide it.
  return !(options.quiet && options.logFile);
}

}  // namespace zt::gameclient
