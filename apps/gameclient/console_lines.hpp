#pragma once
// How an engine console entry reads as text, on the terminal and in the log file alike: plain
// entries as they stand, the others marked ("[warning] ...", "[error] ..."), with the stack text
// indented below errors, asserts and exceptions.
#include <string>

#include "platform/core/log_console.hpp"

namespace zt::gameclient {

// The entry's lines, each ending in "\n".
std::string ConsoleLines(const std::string& message, const std::string& stackTrace, platform::LogType type);

bool IsWarningOrError(platform::LogType type);

// The lines without the blank lines and the rules ("=====...") that frame the framework's log
// entries: what a terminal showing only the story of the run keeps.
std::string WithoutFraming(const std::string& lines);

}  // namespace zt::gameclient
