/*
 * Hooks a handler into the engine console that formats each entry with ConsoleLines and appends it
 * to a file held open for the object's whole life. Entries can arrive on several threads, so the
 * write and the failure flag share one mutex, while formatting happens before the lock is taken.
 */
#include "console_log_file.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "console_lines.hpp"

namespace zt::gameclient {

ConsoleLogFile::ConsoleLogFile(const std::filesystem::path& file) : path_(file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // A folder that could not be created is not reported by itself: the open then fails and its
  // errno gives the reason.
  out_ = std::fopen(file.c_str(), "wb");
  if (out_ == nullptr)
    throw std::runtime_error("cannot write log file " + file.string() + ": " + std::strerror(errno));
  // Registered last, so a throw above leaves no handler pointing at a half-built object.
  handler_ =
      platform::Console().OnThreaded([this](const std::string& message, const std::string& stackTrace,
                                            platform::LogType type) { Write(message, stackTrace, type); });
}

ConsoleLogFile::~ConsoleLogFile() {
  // Unhooked before the file is closed, because the handler writes through out_.
  platform::Console().Remove(handler_);
  std::fclose(out_);
}

void ConsoleLogFile::Write(const std::string& message, const std::string& stackTrace,
                           platform::LogType type) {
  const std::string text = ConsoleLines(message, stackTrace, type);
  std::lock_guard lock(mutex_);
  if (failed_) return;
  if (std::fputs(text.c_str(), out_) < 0 || std::fflush(out_) != 0) {
    // Said once: a full disk must not turn every later console line into another complaint.
    failed_ = true;
    std::cerr << "gameclient: cannot write log file " << path_.string() << ": " << std::strerror(errno)
              << "; later console lines are not kept\n";
  }
}

}  // namespace zt::gameclient
