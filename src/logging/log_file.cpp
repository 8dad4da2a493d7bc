/*
 * Writes log text to a file named after the current local day, using POSIX calls so that failures
 * surface as std::system_error. LogToFile takes the lock, works out the path, creates the folder
 * and then either appends or creates a new file. LogFileCallbackHandler feeds it console entries
 * once SetIsLogFile has subscribed it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "logging/hooks.hpp"
#include "logging/log.hpp"
#include "logging/log_state.hpp"
#include "platform/engine/application.hpp"

namespace zt::logging {
namespace {

// Serialises every write to the daily files, so entries never interleave inside a file.
std::mutex fileLock;

// Takes the error as a value because clean-up calls such as close may overwrite errno before the
// throw.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// write may accept only part: if 4 of 10 bytes go out, the loop continues with the other 6. On
// failure it closes fd itself, so callers must not.
void WriteAll(int fd, std::string_view text, const std::filesystem::path& path) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      Fail("cannot write the log file", path, error);
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void Append(const std::filesystem::path& path, std::string_view text) {
  // O_APPEND moves each write to the current end of the file, even if another process has extended
  // it.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot open the log file", path, errno);
  WriteAll(fd, text, path);
  if (::close(fd) != 0) Fail("cannot close the log file", path, errno);
}

// Create-new: the text is written under a temporary name and linked in place, which fails when
// the file exists; so the file appears whole or not at all, and an existing one stays as it was.
void CreateNew(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path temporary = path;
  // The process id keeps two processes from sharing a temporary file; threads of one process are
  // kept apart by fileLock.
  temporary += ".tmp" + std::to_string(::getpid());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create the log file", temporary, errno);
  WriteAll(fd, text, temporary);
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    Fail("cannot close the log file", temporary, error);
  }
  int linked = ::link(temporary.c_str(), path.c_str());
  // Saved before unlink, which may change errno.
  int error = errno;
  ::unlink(temporary.c_str());
  if (linked != 0)
    Fail(error == EEXIST ? "the log file exists already:" : "cannot create the log file", path, error);
}

}  // namespace

std::string Log::GetLogPath() {
  platform::DateTime today = Hooks().localNow();
  std::string name = platform::Format("game_{0}_{1}_{2}.log", today.year, today.month, today.day);
  if (IsUnityEditor()) return "logs/" + name;
  return (std::filesystem::path(platform::Application::PersistentDataPath()) / "logs" / name).string();
}

bool Log::HasLogFile() {
  return std::filesystem::exists(GetLogPath());
}

void Log::LogToFile(std::string_view text) {
  LogToFile(text, true);
}

void Log::LogToFile(std::string_view text, bool append) {
  // std::mutex is not recursive, so nothing called below may come back to LogToFile.
  std::lock_guard lock(fileLock);
  // The first write after midnight therefore starts a new file.
  std::filesystem::path path = GetLogPath();  // the date is taken per write
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  if (append)
    Append(path, text);
  else
    CreateNew(path, text);
}

void Log::LogFileCallbackHandler(const std::string& condition, const std::string& stackTrace, LogLevel type) {
  try {
    if (static_cast<int>(type) >= static_cast<int>(LogLevel::Error))
      LogToFile(condition + "\n\n");
    else
      LogToFile(condition + stackTrace + "\n\n");
  } catch (const std::exception& e) {
    // Second try with the condition and the reason only; if this write throws too, the exception
    // reaches the caller.
    LogToFile(platform::Format("LogFileError: {0}, {1}", condition, e.what()));
  }
}

}  // namespace zt::logging
