/*
 * Gives each test an engine of its own and takes it down afterwards. Options() derives the
 * engine's folders from temp_, so the engine made by RestartEngine() finds what the one before it
 * left on disk.
 */
#include "support/engine_fixture.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace zt::testing {

EngineTest::EngineTest() {
  platform::Trace().Clear();
  platform::Console().ClearEntries();
  platform::MainThread().Clear();
  engine_ = std::make_unique<platform::Engine>(Options());
}

EngineTest::~EngineTest() {
  // The engine goes first: work it queues while shutting down is then dropped by the Clear() below
  // instead of reaching the next test.
  engine_.reset();
  platform::MainThread().Clear();
}

platform::EngineOptions EngineTest::Options() const {
  platform::EngineOptions options;
  options.persistentDataPath = (temp_.Path() / "persistent").string();
  options.streamingAssetsPath = (temp_.Path() / "package").string();
  options.dataPath = (temp_.Path() / "package").string();
  options.temporaryCachePath = (temp_.Path() / "cache").string();
  options.clock = std::make_unique<platform::ManualClock>(1.0 / 30.0);
  return options;
}

void EngineTest::Step(int frames, double delta) {
  engine_->StepFrames(frames, delta);
}

void EngineTest::RestartEngine() {
  // Without this reset, make_unique would build the second engine while the first is still alive.
  engine_.reset();
  engine_ = std::make_unique<platform::Engine>(Options());
}

}  // namespace zt::testing
