/*
 * Connects the engine console to a stdio stream for the lifetime of the object. The constructor
 * registers a threaded handler that passes entries to Print, and the destructor removes it. The
 * stream is borrowed and not closed here, so it must stay open until then.
 */
#include "console_printer.hpp"

#include "terminal_status.hpp"

namespace zt::gameclient {

ConsolePrinter::ConsolePrinter(std::FILE* out, bool quiet) : out_(out), quiet_(quiet) {
  handler_ =
      platform::Console().OnThreaded([this](const std::string& message, const std::string& stackTrace,
                                            platform::LogType type) { Print(message, stackTrace, type); });
}

ConsolePrinter::~ConsolePrinter() {
  // The handler captures this, so it must not stay registered once the object is gone.
  platform::Console().Remove(handler_);
}

void ConsolePrinter::Print(const std::string& message, const std::string& stackTrace,
                           platform::LogType type) {
  using platform::LogType;
  if (quiet_ && type == LogType::Log) return;
  const char* mark = "";
  switch (type) {
    case LogType::Log:
      break;
    case LogType::Warning:
      mark = "[warning] ";
      break;
    case LogType::Error:
      mark = "[error] ";
      break;
    case LogType::Assert:
      mark = "[assert] ";
      break;
    case LogType::Exception:
      mark = "[exception] ";
      break;
  }
  // Keeps an entry's message and its stack line together when several threads log at once.
  std::lock_guard lock(mutex_);
  TerminalStatus::PrintAbove(out_, [&] {
    std::fprintf(out_, "%s%s\n", mark, message.c_str());
    bool showStack = type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
    if (showStack && !stackTrace.empty()) std::fprintf(out_, "    at %s\n", stackTrace.c_str());
    std::fflush(out_);
  });
}

}  // namespace zt::gameclient
