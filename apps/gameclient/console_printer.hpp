#pragma once
// Prints engine console entries to the terminal as they are logged, from any thread, in the form
// of ConsoleLines. What it prints depends on its filter: everything, only warnings and errors, or
// (when a log file keeps everything) the warnings, errors and the game's own print lines.
#include <cstdio>
#include <functional>
#include <mutex>

#include "platform/core/log_console.hpp"

namespace zt::gameclient {

enum class ConsoleFilter { Everything, WarningsAndErrors, GameOutput };

class ConsolePrinter {
 public:
  // `isGameOutput` tells, inside a console write, whether the line is the game's own print output
  // (the GameOutput filter asks it for plain lines).
  ConsolePrinter(std::FILE* out, ConsoleFilter filter, std::function<bool()> isGameOutput = {});
  ~ConsolePrinter();
  ConsolePrinter(const ConsolePrinter&) = delete;
  ConsolePrinter& operator=(const ConsolePrinter&) = delete;

  void Print(const std::string& message, const std::string& stackTrace, platform::LogType type);

 private:
  bool Shows(platform::LogType type) const;

  std::FILE* out_;
  ConsoleFilter filter_;
  std::function<bool()> isGameOutput_;
  std::mutex mutex_;
  platform::LogConsole::HandlerId handler_;
};

}  // namespace zt::gameclient
