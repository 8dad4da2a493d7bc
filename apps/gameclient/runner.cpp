/*
 * Runs the engine from set-up to exit code in three layers. Run keeps the records and writes the
 * trace, GuardedLoop turns exceptions into a fatal message and status 1, and Loop prepares the
 * folders, console outputs and engine, then steps frames. The engine lives inside Loop, so it is
 * already destroyed when the trace is written and its teardown can be recorded.
 */
#include "runner.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "console_log_file.hpp"
#include "console_printer.hpp"
#include "run_records.hpp"

namespace zt::gameclient {

std::atomic<int> Runner::stopSignal_{0};

namespace {
int Fatal(const std::string& reason) {
  std::cerr << "gameclient: fatal: " << reason << "\n";
  return 1;
}

// Line breaks become spaces so that a failure takes a single line on stderr.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}
}  // namespace

Runner::Runner(RunnerOptions options, Startup startup, std::function<bool()> isGameOutput)
    : options_(std::move(options)), startup_(std::move(startup)), isGameOutput_(std::move(isGameOutput)) {}

void Runner::RequestStop(int signal) {
  // Only stores the number, since a signal handler may do very little; the loop reads it between
  // frames.
  stopSignal_.store(signal);
}

int Runner::Run() {
  RunRecords records(options_.traceFile);
  int code = GuardedLoop();
  try {
    records.WriteTrace();
  } catch (const std::exception& e) {
    std::cerr << "gameclient: " << e.what() << "\n";
    // A trace that cannot be written fails a good run but does not replace an earlier non-zero
    // code.
    if (code == 0) code = 1;
  }
  return code;
}

int Runner::GuardedLoop() {
  try {
    return Loop();
  } catch (const std::exception& e) {
    return Fatal(OneLine(e.what()));
  } catch (...) {
    return Fatal("unknown error");
  }
}

bool Runner::BudgetSpent(const platform::Engine& engine, long long framesRun) const {
  if (options_.frames && framesRun >= *options_.frames) return true;
  // The small allowance absorbs rounding: ten steps of 0.1 add up to just under 1.0, and without
  // it a one-second budget would run an extra frame.
  if (options_.seconds && engine.GetTime().UnscaledTime() + 1e-9 >= *options_.seconds) return true;
  return false;
}

int Runner::Loop() {
  std::error_code ec;
  std::filesystem::create_directories(options_.data, ec);
  if (ec || !std::filesystem::is_directory(options_.data))
    return Fatal("cannot use data folder " + options_.data.string() + (ec ? ": " + ec.message() : ""));

  // Opened before the engine exists, so the file holds every console line of the run.
  std::optional<ConsoleLogFile> logFile;
  if (options_.logFile) logFile.emplace(*options_.logFile);
  ConsolePrinter printer(stdout, TerminalFilterFor(options_), isGameOutput_);
  platform::EngineOptions engineOptions;
  engineOptions.platform = options_.platform;
  engineOptions.persistentDataPath = std::filesystem::absolute(options_.data).string();
  engineOptions.streamingAssetsPath = std::filesystem::absolute(options_.package).string();
  engineOptions.dataPath = engineOptions.streamingAssetsPath;
  engineOptions.temporaryCachePath = (std::filesystem::absolute(options_.data) / "cache").string();
  if (options_.fast)
    engineOptions.clock = std::make_unique<platform::ManualClock>();  // one target period per frame
  else
    engineOptions.clock = std::make_unique<platform::RealClock>(true);
  // Declared after the log file and the printer, so it is destroyed before them and the lines it
  // logs while shutting down still reach both.
  platform::Engine engine(std::move(engineOptions));

  if (startup_) startup_(engine, options_);

  long long framesRun = 0;
  auto& app = engine.GetApplication();
  // Checked before each frame: a budget of 3 runs with framesRun at 0, 1 and 2, then stops. A quit
  // or signal raised during start-up means no frame runs.
  while (!app.quit && !BudgetSpent(engine, framesRun) && stopSignal_.load() == 0) {
    engine.RunFrame();
    ++framesRun;
  }
  // A signal outranks the game's own result and follows the shell convention: SIGINT, 2, gives 130
  // and SIGTERM, 15, gives 143.
  if (int signal = stopSignal_.load()) return 128 + signal;
  // A quit that carries a reason counts as a failure, whatever its code.
  if (app.quit && !app.quit->reason.empty()) return Fatal(OneLine(app.quit->reason));
  // Reached also when the budget ended the run, so a failure noted along the way still gives
  // status 1.
  if (app.failureAtEnd) return Fatal(OneLine(*app.failureAtEnd));
  return app.quit ? app.quit->code : 0;
}

}  // namespace zt::gameclient
