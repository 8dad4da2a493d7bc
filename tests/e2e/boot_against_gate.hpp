#pragma once
// The whole client booted headless on a copy of examples/package against local servers: the
// configuration points the gate at TestGates and the hot-update host at a ContentHost. The
// engine clock moves 0.05 s per frame, and only a ten-thousandth of that while a web request is
// in flight, so engine time measures the framework's own waits and not the network's speed.
#include <functional>
#include <string>
#include <vector>

#include "boot/main.hpp"
#include "local_peers.hpp"
#include "platform/engine/engine.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {

class BootAgainstGateTest : public EngineTest {
 protected:
  static constexpr double kFrameSeconds = 0.05;

  BootAgainstGateTest();
  ~BootAgainstGateTest() override;

  // config.json with one stage: "Gate" = the first gate, "BackupGates" = the others, "Hotupdate"
  // = the content host; and the packaged "stage".
  void Configure(const std::string& stage, const std::vector<const TestGate*>& gates);
  void WritePackage(const std::string& relative, const std::string& content) const;
  void WriteDocument(const std::string& relative, const std::string& content) const;
  // Installed content: the document "version.txt", aligned with the package (no purge).
  void Install(const std::string& installedVersion, const std::string& packageVersion);
  // A manifest bundle for this content version in the package (the boot preloads the manifest
  // named after the installed version).
  void AddManifest(const std::string& version);

  // StartGame, as the runner does.
  void Boot();
  // Frames until `done` is true; false when `maxEngineSeconds` of engine time (or a generous
  // wall-clock bound) pass first. `everyFrame` runs after each frame.
  bool RunUntil(const std::function<bool()>& done, double maxEngineSeconds = 20,
                const std::function<void()>& everyFrame = {});
  double EngineTime();

  // What the boot and the check reported, read back from the Java side in order: the funnel
  // steps ("check_update_begin") and the login-process records (their JSON texts).
  static std::vector<std::string> FunnelSteps();
  static std::vector<std::string> LoginProcessRecords();
  // The failure dialog's text, or "" while none is shown.
  static std::string FailureDialogText();
  // The engine console's entries, one a line, to explain a failure.
  static std::string ConsoleText();
  // The Lua game's entry module has run.
  static bool GameEntered();

  TestGate gate;
  ContentHost content;
  platform::Handle<boot::Main> main;
};

}  // namespace zt::testing
