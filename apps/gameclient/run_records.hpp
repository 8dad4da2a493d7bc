#pragma once
// What the runner keeps of a run in memory: the engine console's history, bounded to what a debug
// console shows, and the call trace, recorded only when a trace file is asked for and written
// there at the end. The process-wide settings return to what they were when the run ends.
#include <cstddef>
#include <filesystem>
#include <optional>

namespace zt::gameclient {

class RunRecords {
 public:
  static constexpr std::size_t kConsoleHistoryEntries = 5000;

  explicit RunRecords(std::optional<std::filesystem::path> traceFile);
  ~RunRecords();
  RunRecords(const RunRecords&) = delete;
  RunRecords& operator=(const RunRecords&) = delete;

  // Writes the trace of the run, one entry a line, when a file was asked for. Throws
  // std::runtime_error naming the file and the reason when it cannot be written.
  void WriteTrace() const;

 private:
  std::optional<std::filesystem::path> traceFile_;
  bool wasRecording_;
  std::size_t consoleLimit_;
};

}  // namespace zt::gameclient
