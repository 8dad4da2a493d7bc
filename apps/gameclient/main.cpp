// gameclient: the headless client. See --help.
#include <csignal>
#include <cstdio>

#include "boot_startup.hpp"
#include "loading_presenter.hpp"
#include "lua/script_print.hpp"
#include "options.hpp"
#include "run_summary.hpp"
#include "runner.hpp"
#include "startup.hpp"

// Parses the options, wires the presenter and the summary into the engine's start, runs the loop
// and returns its code. The presenter and summary are declared before the runner because its start
// function refers to them, and their frame hooks point into them while the engine runs.
int main(int argc, char** argv) {
  using namespace zt::gameclient;
  auto parsed = ParseOptions(argc, argv);
  if (auto* exit = std::get_if<ExitNow>(&parsed)) return exit->code;
  std::signal(SIGINT, Runner::RequestStop);
  std::signal(SIGTERM, Runner::RequestStop);
  const auto& options = std::get<RunnerOptions>(parsed);
  const auto mode = ShowsLoadingView(options) ? LoadingPresenter::ModeFor(stdout, options.quiet)
                                              : LoadingPresenter::Mode::DialogsOnly;
  LoadingPresenter presenter(stdout, mode, options.dialog);
  RunSummary summary;
  Runner runner(
      options,
      [&](zt::platform::Engine& engine, const RunnerOptions& o) {
        // Hooked up before the boot starts, so the presenter is already in place for the first
        // frame.
        presenter.Attach(engine);
        // The facts are gathered only when a summary was asked for.
        if (!o.summary) return BootStartup(engine, o);
        summary.Attach(engine);
        BootStartup(engine, o, summary.Observer());
      },
      &zt::lua::InScriptPrint);
  const int code = runner.Run();
  if (options.summary) {
    // The engine is gone by now; the summary works from the facts it collected during the run.
    const std::string text = SummaryText(summary.Facts(), code, options.logFile);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
  }
  return code;
}
