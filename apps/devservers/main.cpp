// Local servers for development: the game server for now; the gate and the content host join as
// their own files. Listens on 127.0.0.1 by default and prints every port it bound.
#include <csignal>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "devservers/game_server.hpp"

int main(int argc, char** argv) {
  CLI::App app{"Development servers: game server"};
  std::string host = "127.0.0.1";
  int gamePort = 0;
  bool compress = false;
  app.add_option("--host", host, "Address to listen on")->capture_default_str();
  app.add_option("--game-port", gamePort, "Game server port (0: any free port)")->check(CLI::Range(0, 65535));
  app.add_flag("--compress", compress, "gzip-compress the game server's echo batches");
  CLI11_PARSE(app, argc, argv);

  // Block the stop signals before any thread starts, then wait for one of them here.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  zt::devservers::GameServer::Options options;
  options.host = host;
  options.port = static_cast<std::uint16_t>(gamePort);
  zt::devservers::GameServer game(options);
  game.SetHandler(zt::devservers::GameServer::EchoHandler(compress));
  try {
    game.Start();
  } catch (const std::exception& e) {
    std::cerr << "devservers: cannot start the game server: " << e.what() << "\n";
    return 1;
  }
  std::cout << "game " << host << ":" << game.Port() << std::endl;

  int signal = 0;
  sigwait(&stopSignals, &signal);
  game.Stop();
  return 0;
}
