// gameclient: the headless client. See --help.
#include <csignal>

#include "boot_startup.hpp"
#include "loading_presenter.hpp"
#include "options.hpp"
#include "runner.hpp"
#include "startup.hpp"

int main(int argc, char** argv) {
  auto parsed = zt::gameclient::ParseOptions(argc, argv);
  // Help and usage errors have already been reported by the parser, so only the code is passed on.
  if (auto* exit = std::get_if<zt::gameclient::ExitNow>(&parsed)) return exit->code;
  std::signal(SIGINT, zt::gameclient::Runner::RequestStop);
  std::signal(SIGTERM, zt::gameclient::Runner::RequestStop);
  const auto& options = std::get<zt::gameclient::RunnerOptions>(parsed);
  // Declared before the runner, so it is destroyed after it; the runner's callback refers to it.
  zt::gameclient::LoadingPresenter presenter(
      stdout, zt::gameclient::LoadingPresenter::ModeFor(stdout, options.quiet), options.dialog);
  zt::gameclient::Runner runner(options,
                                [&](zt::platform::Engine& engine, const zt::gameclient::RunnerOptions& o) {
                                  // Attached before the boot starts, so that dialogs raised during
                                  // start-up are already being presented.
                                  presenter.Attach(engine);
                                  zt::gameclient::BootStartup(engine, o);
                                });
  return runner.Run();
}
