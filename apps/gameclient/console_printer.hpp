#pragma once
// Prints engine console entries to the terminal as they are logged, from any thread: plain
// entries as they stand, the others marked ("[warning] ...", "[error] ..."), with the stack text
// indented below errors and exceptions.
#include <cstdio>
#include <mutex>

#include "platform/core/log_console.hpp"

namespace zt::gameclient {

class ConsolePrinter {
 public:
  ConsolePrinter(std::FILE* out, bool quiet);
  ~ConsolePrinter();
  ConsolePrinter(const ConsolePrinter&) = delete;
  ConsolePrinter& operator=(const ConsolePrinter&) = delete;

  void Print(const std::string& message, const std::string& stackTrace, platform::LogType type);

 private:
  std::FILE* out_;
  bool quiet_;
  std::mutex mutex_;
  platform::LogConsole::HandlerId handler_;
};

}  // namespace zt::gameclient
