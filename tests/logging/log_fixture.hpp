#pragma once
// A fresh logger per test on a headless engine: level Info, no subscribers, a stage and a clock
// chosen by the test (14:03:22.0571 on 5 January 2026 unless changed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/boot_testing.hpp"
#include "logging/hooks.hpp"
#include "logging/log.hpp"
#include "logging/log_testing.hpp"
#include "platform/core/log_console.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {

class LogTest : public EngineTest {
 protected:
  LogTest() {
    boot::ResetProcessState();
    UseStage("Develop");
    now = platform::DateTime{2026, 1, 5, 14, 3, 22, 571234};
    logging::Hooks().localNow = [this] { return now; };
  }
  ~LogTest() override { boot::ResetProcessState(); }

  // Takes effect at the logger's next initialisation, so it resets the logger's state too.
  void UseStage(std::string stage) {
    logging::ResetLogState();
    logging::Hooks().stage = [stage] { return stage; };
  }

  static std::string Line(const std::string& stamp, const std::string& message) {
    return "[" + stamp + "]" + message + "\n\n" + std::string(65, '=') + "\n\n";
  }
  static std::vector<platform::LogEntry> Entries() { return platform::Console().Entries(); }

  platform::DateTime now;
};

}  // namespace zt::testing
