#pragma once
// Writes every engine console entry to a file as it is logged, from any thread, in the form of
// ConsoleLines, flushed after each entry so a crash keeps what was written.
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/core/log_console.hpp"

namespace zt::gameclient {

class ConsoleLogFile {
 public:
  // Creates or truncates the file (its folder is created); throws std::runtime_error naming the
  // file and the system's reason when it cannot be opened.
  explicit ConsoleLogFile(const std::filesystem::path& file);
  ~ConsoleLogFile();
  ConsoleLogFile(const ConsoleLogFile&) = delete;
  ConsoleLogFile& operator=(const ConsoleLogFile&) = delete;

 private:
  void Write(const std::string& message, const std::string& stackTrace, platform::LogType type);

  std::filesystem::path path_;
  std::FILE* out_ = nullptr;
  std::mutex mutex_;
  bool failed_ = false;
  platform::LogConsole::HandlerId handler_ = 0;
};

}  // namespace zt::gameclient
