#pragma once
// A fresh headless engine per test: persistent data in a temporary folder, a ManualClock, and the
// shared trace, console and main-thread queue emptied before the test.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Runs `frames` frames of `delta` unscaled seconds each.
  void Step(int frames = 1, double delta = 1.0 / 30.0);
  // Ends the engine (saving settings) and starts a new one on the same persistent data folder.
  void RestartEngine();
  platform::EngineOptions Options() const;

  platform::Engine& engine() { return *engine_; }
  const TempDir& temp() const { return temp_; }

 private:
  TempDir temp_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace zt::testing
