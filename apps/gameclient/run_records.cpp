/*
 * Saves the process-wide console limit and trace recording state, sets them for one run and
 * restores them on destruction. WriteTrace has to be called while the trace still holds the run's
 * entries.
 */
#include "run_records.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"

namespace zt::gameclient {

RunRecords::RunRecords(std::optional<std::filesystem::path> traceFile)
    : traceFile_(std::move(traceFile)),
      wasRecording_(platform::Trace().Recording()),
      consoleLimit_(platform::Console().EntryLimit()) {
  platform::Console().SetEntryLimit(kConsoleHistoryEntries);
  platform::Trace().SetRecording(traceFile_.has_value());
  // Drops entries from before this run, so the file holds this run alone.
  if (traceFile_) platform::Trace().Clear();
}

RunRecords::~RunRecords() {
  platform::Trace().SetRecording(wasRecording_);
  platform::Console().SetEntryLimit(consoleLimit_);
}

void RunRecords::WriteTrace() const {
  if (!traceFile_) return;
  const std::string text = platform::Trace().Dump();
  std::ofstream out(*traceFile_, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closed explicitly because buffered data may reach the disk only now, and a failure there must
  // still set the stream's error state.
  if (out) out.close();
  if (!out) {
    const int error = errno;
    throw std::runtime_error("cannot write the trace to " + traceFile_->string() + ": " +
                             (error ? std::strerror(error) : "write failed"));
  }
}

}  // namespace zt::gameclient
