#pragma once
// One shared record of what the platform stand-ins were asked to do, in order, so tests can
// assert start-up and teardown orders across layers. A real engine would leave it unused; the
// runner turns it off unless asked for a trace.
#include <atomic>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zt::platform {

struct TraceEntry {
  std::string layer;   // "engine", "ui", "java", ...
  std::string call;    // what was asked, e.g. "Time.timeScale"
  std::string detail;  // arguments in printed form; secrets never go here

  std::string Text() const;  // "layer:call(detail)" or "layer:call"
  bool operator==(const TraceEntry&) const = default;
};

class CallTrace {
 public:
  void Record(std::string_view layer, std::string_view call, std::string_view detail = {});
  // The detail given as the parts it is made of, joined in place: no text built for a call.
  void Record(std::string_view layer, std::string_view call, std::initializer_list<std::string_view> detail);
  std::vector<TraceEntry> Entries() const;
  // Printed entries, optionally only those of one layer.
  std::vector<std::string> Texts(std::string_view layer = {}) const;
  // Index of the first entry at or after `from` whose text starts with `prefix`, or npos.
  std::size_t Find(std::string_view prefix, std::size_t from = 0) const;
  std::size_t Size() const;
  void Clear();
  // Past the limit the oldest entries go, so a long run does not grow without end.
  void SetEntryLimit(std::size_t limit);
  // While off, Record keeps nothing (the kept entries stay). On from the start.
  void SetRecording(bool on);
  bool Recording() const;
  std::string Dump() const;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  // The entry to fill in: past the limit the oldest one, whose texts keep their storage.
  TraceEntry& NextEntry();

  mutable std::mutex mutex_;
  std::deque<TraceEntry> entries_;
  std::size_t entryLimit_ = 100000;
  std::atomic<bool> recording_{true};
};

// The process-wide trace that every stand-in writes to.
CallTrace& Trace();

}  // namespace zt::platform
