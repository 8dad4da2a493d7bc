#pragma once
// The runner: makes the engine, calls the start function, runs frames until the game quits, the
// frame or time budget is spent, or the process is asked to stop; prints the engine console.
#include <atomic>
#include <functional>

#include "options.hpp"
#include "startup.hpp"

namespace zt::gameclient {

class Runner {
 public:
  // `isGameOutput` tells, inside a console write, whether the line is the game's own output (what
  // the terminal keeps of plain lines when a log file takes them all).
  Runner(RunnerOptions options, Startup startup, std::function<bool()> isGameOutput = {});
  // The process exit code: the game's quit code, 0 when the budget ends, 1 on a fatal error or
  // when the run went on after a failure (reported on stderr in one line).
  int Run();
  // Safe to call from a signal handler: the loop stops after the current frame.
  static void RequestStop(int signal);

 private:
  int GuardedLoop();
  int Loop();
  bool BudgetSpent(const platform::Engine& engine, long long framesRun) const;

  RunnerOptions options_;
  Startup startup_;
  std::function<bool()> isGameOutput_;
  static std::atomic<int> stopSignal_;
};

}  // namespace zt::gameclient
