#pragma once
// One log entry the console keeps; pooled, so a steady stream of logs reuses the same objects.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "debuglib/reference.hpp"
#include "platform/core/log_console.hpp"
#include "platform/text/date_time.hpp"

namespace zt::debuglib {

class LogNode : public IReference {
 public:
  // A node from the reference pool, stamped with the current time and frame.
  static std::shared_ptr<LogNode> Create(platform::LogType logType, std::string logMessage,
                                         std::string stackTrack);

  // In UTC; the zero date-time once cleared.
  platform::DateTime LogTime() const;
  // The moment of arrival in the device's local time.
  platform::DateTime LocalLogTime() const;
  int LogFrameCount() const { return logFrameCount_; }
  platform::LogType LogType() const { return logType_; }
  const std::string& LogMessage() const { return logMessage_; }
  const std::string& StackTrack() const { return stackTrack_; }

  void Clear() override;

 private:
  std::optional<std::chrono::system_clock::time_point> logTime_;
  int logFrameCount_ = 0;
  platform::LogType logType_ = platform::LogType::Error;
  std::string logMessage_;
  std::string stackTrack_;
};

}  // namespace zt::debuglib
