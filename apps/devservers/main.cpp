// Local servers for development: the gate ("/auth/checkupdate"), the content host and the game
// server, each optional. Listens on 127.0.0.1 by default and prints every port it bound.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include <httplib.h>
#include <CLI/CLI.hpp>

#include "devservers/check_update_endpoint.hpp"
#include "devservers/content_host.hpp"
#include "devservers/content_host_options.hpp"
#include "devservers/game_server.hpp"
#include "devservers/greeting_handler.hpp"
#include "devservers/report_event_endpoint.hpp"

// Parses the command line into locals, prepares the check-update answers, then starts up to three
// servers in a fixed order: game, gate, content host. They serve on threads of their own while the
// main thread sleeps in sigwait until SIGINT or SIGTERM, then stops them in reverse order. A start
// that fails takes down the servers started before it and returns 1; a bad fault name or answer
// script returns 2 before anything listens.
int main(int argc, char** argv) {
  CLI::App app{
      "devservers: the local servers a development client talks to, each optional, on loopback by default:\n"
      "  gate      answers the version check (\"/auth/checkupdate\") and takes the funnel reports\n"
      "            (unless --no-gate)\n"
      "  content   the content host: serves a content folder to the hot update (with --content-dir)\n"
      "  game      the game server: speaks the game's framed protocol (unless --no-game)\n"
      "Each prints \"<name> <host>:<port>\" once it listens (port 0 picks a free one); Ctrl-C stops them."};
  bool noGate = false;
  bool noGame = false;
  app.add_flag("--no-gate", noGate, "Do not start the gate");
  app.add_flag("--no-game", noGame, "Do not start the game server");
  std::string host = "127.0.0.1";
  int gamePort = 0;
  bool compress = false;
  app.add_option("--host", host, "Address to listen on")->capture_default_str();
  app.add_option("--game-port", gamePort, "Game server port (0: any free port)")->check(CLI::Range(0, 65535));
  app.add_flag("--compress", compress, "gzip-compress the game server's batches");
  int gatePort = 0;
  std::string checkScript;
  zt::devservers::CheckUpdateAnswer answer;
  // Kept apart from the answer, whose isWhiteDevice is a text and whose country is optional. Both
  // are folded in after parsing, so without --country the optional stays empty and the key is not
  // sent.
  bool whiteDevice = false;
  std::string country;
  std::string fault = "none";
  app.add_option("--gate-port", gatePort, "Gate port (0: any free port)")->check(CLI::Range(0, 65535));
  app.add_option("--checkupdate-script", checkScript, "JSON file of the gate's check-update answers")
      ->check(CLI::ExistingFile);
  app.add_option("--update-type", answer.updateType, "Check-update answer: updateType")
      ->capture_default_str();
  app.add_option("--target", answer.target, "Check-update answer: target version");
  app.add_option("--country", country, "Check-update answer: country");
  app.add_flag("--white-device", whiteDevice, "Check-update answer: isWhiteDevice \"true\"");
  app.add_option("--checkupdate-fault", fault,
                 "Check-update fault: none, delay, http-error, drop, bad-json, missing-key")
      ->capture_default_str();
  app.add_option("--checkupdate-delay", answer.delaySeconds, "Seconds the delay fault waits")
      ->capture_default_str();
  app.add_option("--checkupdate-status", answer.httpStatus, "Status of the http-error fault")
      ->check(CLI::Range(100, 599))
      ->capture_default_str();
  app.add_option("--checkupdate-missing-key", answer.missingKey, "Key the missing-key fault leaves out")
      ->capture_default_str();
  zt::devservers::ContentHostOptions contentOptions;
  zt::devservers::AddContentHostOptions(app, contentOptions);
  // Returns from main on --help or a rejected option, so the code below sees only values that
  // passed their checks.
  CLI11_PARSE(app, argc, argv);

  zt::devservers::CheckUpdateEndpoint checkUpdate;
  try {
    if (whiteDevice) answer.isWhiteDevice = "true";
    if (!country.empty()) answer.country = country;
    answer.fault = zt::devservers::FaultFromName(fault);
    // A script replaces the answer built from the options as a whole: with --checkupdate-script,
    // --target or --country change nothing, though the fault name is still checked above.
    if (checkScript.empty())
      checkUpdate.SetAnswer(answer);
    else
      checkUpdate.SetAnswers(zt::devservers::LoadCheckUpdateScript(checkScript));
  } catch (const std::exception& e) {
    std::cerr << "devservers: " << e.what() << "\n";
    return 2;
  }

  // Block the stop signals before any thread starts, then wait for one of them here.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // A thread inherits the mask of its creator, so the server threads leave both signals to
  // sigwait. A thread started earlier could take Ctrl-C with its default action and end the
  // process without the shutdown below.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  zt::devservers::GameServer::Options options;
  options.host = host;
  // The range check on --game-port keeps this cast lossless; 65536 would wrap to 0 and mean any
  // free port.
  options.port = static_cast<std::uint16_t>(gamePort);
  zt::devservers::GameServer game(options);
  game.SetHandler(zt::devservers::GreetingHandler(compress, [](const std::string& line) {
    // Joined into one string and written by a single insertion, because this runs on the game
    // server's thread while other threads print too.
    std::cout << "game: " + line + "\n" << std::flush;
  }));
  if (!noGame) {
    try {
      game.Start();
    } catch (const std::exception& e) {
      std::cerr << "devservers: cannot start the game server: " << e.what() << "\n";
      return 1;
    }
    std::cout << "game " << host << ":" << game.Port() << std::endl;
  }

  httplib::Server gate;
  checkUpdate.Mount(gate);
  zt::devservers::ReportEventEndpoint reportEvent;
  reportEvent.Mount(gate);
  std::thread gateThread;
  if (!noGate) {
    // Bound here, not in the thread, so a failure can still end the program and the real port can
    // be printed. Both calls reduce to one number: 0 gives the port the system picked, 8080 gives
    // 8080, or -1 when it cannot be bound.
    const int boundGatePort =
        gatePort == 0 ? gate.bind_to_any_port(host) : (gate.bind_to_port(host, gatePort) ? gatePort : -1);
    if (boundGatePort < 0) {
      std::cerr << "devservers: cannot start the gate on " << host << ":" << gatePort << "\n";
      game.Stop();
      return 1;
    }
    gateThread = std::thread([&gate] { gate.listen_after_bind(); });
    std::cout << "gate " << host << ":" << boundGatePort << std::endl;
  }
  auto stopGate = [&] {
    // Must precede the join, which would otherwise wait until a delay fault had run its full time.
    checkUpdate.CancelDelays();
    gate.stop();
    // With --no-gate the thread was never started, and joining it would throw.
    if (gateThread.joinable()) gateThread.join();
  };

  std::unique_ptr<zt::devservers::ContentHostServer> content;
  if (!contentOptions.folder.empty()) {
    try {
      content = std::make_unique<zt::devservers::ContentHostServer>(contentOptions.folder, host,
                                                                    contentOptions.port);
      zt::devservers::ApplyContentHostFaults(contentOptions, content->host);
      // The host calls this while holding its own lock, so its lines come out one at a time; a
      // sink that called back into the host would deadlock.
      content->host.SetLogSink(
          [](const std::string& path) { std::cout << "content GET " << path << std::endl; });
    } catch (const std::exception& e) {
      std::cerr << "devservers: content host: " << e.what() << "\n";
      stopGate();
      game.Stop();
      return 1;
    }
    std::cout << "content " << host << ":" << content->Port() << std::endl;
  }

  int signal = 0;
  // A stop signal that arrived during start-up is still pending and makes this return at once.
  sigwait(&stopSignals, &signal);
  content.reset();
  stopGate();
  game.Stop();
  return 0;
}
