/*
 * Turns an engine log entry into marked text lines, and strips decorative lines from such text for
 * a shorter view. The functions keep no state, so they can be called from any thread.
 */
#include "console_lines.hpp"

#include <string_view>

namespace zt::gameclient {

bool IsWarningOrError(platform::LogType type) {
  return type != platform::LogType::Log;
}

std::string ConsoleLines(const std::string& message, const std::string& stackTrace, platform::LogType type) {
  using platform::LogType;
  std::string mark;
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
  std::string text = mark + message + "\n";
  // Plain entries and warnings drop their stack text even when they carry one.
  bool showStack = type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
  if (showStack && !stackTrace.empty()) text += "    at " + stackTrace + "\n";
  return text;
}

std::string WithoutFraming(const std::string& lines) {
  std::string kept;
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    // A last line without a newline still counts, and gains one when kept.
    if (end == std::string::npos) end = lines.size();
    const std::string_view line(lines.data() + start, end - start);
    const bool blank = line.find_first_not_of(" \t\r") == std::string_view::npos;
    // Only unindented runs of = and - are rules: "=-=" goes, " ===" stays.
    const bool rule = !blank && line.find_first_not_of("=-") == std::string_view::npos;
    if (!blank && !rule) {
      kept.append(line);
      kept += '\n';
    }
    start = end + 1;
  }
  return kept;
}

}  // namespace zt::gameclient
