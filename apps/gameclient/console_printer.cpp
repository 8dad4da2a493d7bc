/*
 * Hooks a handler into the engine console and passes each entry through the filter, then the
 * formatter, then the terminal. Printing goes through TerminalStatus, so entries land above the
 * status block that the loading view redraws in place.
 */
#include "console_printer.hpp"

#include "console_lines.hpp"
#include "terminal_status.hpp"

namespace zt::gameclient {

ConsolePrinter::ConsolePrinter(std::FILE* out, ConsoleFilter filter, std::function<bool()> isGameOutput)
    : out_(out), filter_(filter), isGameOutput_(std::move(isGameOutput)) {
  handler_ =
      platform::Console().OnThreaded([this](const std::string& message, const std::string& stackTrace,
                                            platform::LogType type) { Print(message, stackTrace, type); });
}

ConsolePrinter::~ConsolePrinter() {
  platform::Console().Remove(handler_);
}

bool ConsolePrinter::Shows(platform::LogType type) const {
  // Warnings and errors pass before the filter is looked at, so no setting can hide them.
  if (IsWarningOrError(type)) return true;
  switch (filter_) {
    case ConsoleFilter::Everything:
      return true;
    case ConsoleFilter::WarningsAndErrors:
      return false;
    case ConsoleFilter::GameOutput:
      // Without a callback no plain line counts as game output, and only warnings and errors
      // remain.
      return isGameOutput_ && isGameOutput_();
  }
  return true;
}

void ConsolePrinter::Print(const std::string& message, const std::string& stackTrace,
                           platform::LogType type) {
  if (!Shows(type)) return;
  std::string text = ConsoleLines(message, stackTrace, type);
  if (filter_ == ConsoleFilter::GameOutput) text = WithoutFraming(text);
  if (text.empty()) return;
  // Taken only around the output, so the isGameOutput callback and the formatting run unlocked.
  std::lock_guard lock(mutex_);
  TerminalStatus::PrintAbove(out_, [&] {
    std::fputs(text.c_str(), out_);
    std::fflush(out_);
  });
}

}  // namespace zt::gameclient
