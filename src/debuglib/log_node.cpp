#include "debuglib/log_node.hpp"

#include "debuglib/reference_pool.hpp"
#include "platform/engine/time.hpp"

namespace zt::debuglib {

std::shared_ptr<LogNode> LogNode::Create(platform::LogType logType, std::string logMessage,
                                         std::string stackTrack) {
  std::shared_ptr<LogNode> node = ReferencePool::Acquire<LogNode>();
  node->logTime_ = std::chrono::system_clock::now();
  node->logFrameCount_ = static_cast<int>(platform::Time::FrameCount());
  node->logType_ = logType;
  node->logMessage_ = std::move(logMessage);
  node->stackTrack_ = std::move(stackTrack);
  return node;
}

platform::DateTime LogNode::LogTime() const {
  return logTime_ ? platform::DateTime::Utc(*logTime_) : platform::DateTime{};
}

platform::DateTime LogNode::LocalLogTime() const {
  return logTime_ ? platform::DateTime::Local(*logTime_) : platform::DateTime{};
}

void LogNode::Clear() {
  logTime_.reset();
  logFrameCount_ = 0;
  logType_ = platform::LogType::Error;
  logMessage_.clear();
  stackTrack_.clear();
}

}  // namespace zt::debuglib
