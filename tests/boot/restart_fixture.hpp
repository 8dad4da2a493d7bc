#pragma once
// The restart's tests: a booted game with the network manager's bindings and module import in
// every environment, a UI stage, and helpers that read the restart's steps and hold HTTP answers.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boot/main.hpp"
#include "boot_fixture.hpp"
#include "lua/state_life.hpp"
#include "net/network_manager.hpp"

namespace zt::boot {

// A port on 127.0.0.1 that accepts connections and answers an HTTP request only when asked, so
// a request stays in flight as long as a test needs.
class HeldHttpPort {
 public:
  HeldHttpPort();
  ~HeldHttpPort();
  HeldHttpPort(const HeldHttpPort&) = delete;
  HeldHttpPort& operator=(const HeldHttpPort&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  // One non-blocking step of answering the oldest request with `body`: true once it is answered.
  bool TryAnswer(const std::string& body);

 private:
  int listener_ = -1;
  int connection_ = -1;
  int port_ = 0;
  std::string received_;
};

// What a teardown found present, which decides its optional steps.
struct Present {
  bool game = false;       // the bootstrap component and the boot object's Lua-driven component
  bool audio = false;      // an audio manager
  bool hotUpdate = false;  // the after-update block
};

// The teardown (the game services stopping) as the boot layer records it.
std::vector<std::string> TeardownSteps(Present present);

class RestartTest : public BootTest {
 protected:
  RestartTest();
  ~RestartTest() override;

  // Boots and runs until the start routine has entered the game.
  platform::Handle<Main> BootIntoGame();
  // Runs frames of 0.1 s until the restart's version check has run again (isRestart cleared).
  void RunUntilTheCheckHasRun(platform::Handle<Main> main);
  // Frames of `delta` until `done` holds, for at most a few seconds of wall time.
  template <class F>
  bool StepUntil(F done, double delta = 0.05);

  // The trace's printed entries of these layers, in order.
  static std::vector<std::string> TraceOf(std::initializer_list<std::string_view> layers);
  // The boot layer's steps from the start of the latest teardown on.
  static std::vector<std::string> LatestRestartSteps();
  static std::size_t CountOf(const std::vector<std::string>& list, const std::string& item);
  // The token of the current Lua environment: it expires once nothing holds a reference into it.
  static std::weak_ptr<lua::StateLife> CurrentEnvironment();
  // Registry references alive in the current environment.
  static int LiveRegistryReferences();

  platform::Handle<net::NetworkManager> network_;
};

bool StepUntilDeadline(const std::function<bool()>& done, const std::function<void()>& step);

template <class F>
bool RestartTest::StepUntil(F done, double delta) {
  return StepUntilDeadline(done, [this, delta] { Step(1, delta); });
}

}  // namespace zt::boot
