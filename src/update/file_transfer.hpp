#pragma once
// Streams one HTTP GET body straight into a file, over a process-wide libcurl multi handle that
// the waiting routines move on once per frame. Error bodies (status 400 and above) are never
// written. A transfer slower than the floor of TransferSettings, or whose body passes the size
// it was started with, is ended as an error.
// Certificates are checked by the standard rules. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace zt::update {

struct TransferSettings {
  // Below this many bytes a second for lowSpeedSeconds seconds, a transfer fails.
  static inline long lowSpeedBytesPerSecond = 1024;
  static inline long lowSpeedSeconds = 30;
};

class FileTransfer {
 public:
  // Creates (or truncates) `file` when the first body byte arrives, and starts the GET. A body
  // longer than `maxBytes` (when not negative) fails the transfer as soon as it is seen.
  static std::shared_ptr<FileTransfer> Start(std::string url, std::filesystem::path file,
                                             std::int64_t maxBytes = -1);
  ~FileTransfer();

  bool Done() const { return done_; }
  bool Failed() const { return done_ && !error_.empty(); }
  // Transport or status error; empty on success.
  const std::string& Error() const { return error_; }
  // 0 to 1 from the bytes received and the announced length; 0 while the length is unknown.
  double Progress() const;
  std::int64_t Received() const { return received_; }

  // Ends a running transfer as an error; the file keeps what arrived.
  void Cancel();

  // Moves every transfer on (at most once per frame number).
  static void PollForFrame(std::int64_t frame);
  static std::size_t InFlight();

  FileTransfer(const FileTransfer&) = delete;
  FileTransfer& operator=(const FileTransfer&) = delete;

 private:
  friend class TransferPool;
  FileTransfer(std::string url, std::filesystem::path file, std::int64_t maxBytes);
  void FailTooLong();
  void FailWrite(const char* what);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);

  std::string url_;
  std::filesystem::path file_;
  std::int64_t maxBytes_;
  void* easy_ = nullptr;
  std::FILE* out_ = nullptr;
  bool done_ = false;
  std::string error_;
  std::int64_t received_ = 0;
};

}  // namespace zt::update
