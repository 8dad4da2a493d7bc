// gameclient: the headless client. See --help.
#include <csignal>

#include "boot_startup.hpp"
#include "options.hpp"
#include "runner.hpp"
#include "startup.hpp"

int main(int argc, char** argv) {
  auto parsed = zt::gameclient::ParseOptions(argc, argv);
  if (auto* exit = std::get_if<zt::gameclient::ExitNow>(&parsed)) return exit->code;
  std::signal(SIGINT, zt::gameclient::Runner::RequestStop);
  std::signal(SIGTERM, zt::gameclient::Runner::RequestStop);
  zt::gameclient::Runner runner(std::get<zt::gameclient::RunnerOptions>(parsed),
                                zt::gameclient::BootStartup);
  return runner.Run();
}
