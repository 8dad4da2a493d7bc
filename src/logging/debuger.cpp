/*
 * Turns failed assertions into a logged error plus an exception, and measures time either between
 * paired Begin and End calls or around a given function. The pairs nest on one process-wide stack
 * without a lock, so an End closes the latest open Begin and both belong on the same thread.
 */
#include "logging/debuger.hpp"

#include <array>
#include <chrono>
#include <stdexcept>

// Assert passes a frame number to the logger, so each overload must keep a call frame of its own;
// inlining would shift which caller is reported.
#define ZT_KEEP_FRAME __attribute__((noinline))
#define ZT_NO_TAIL_CALL() asm volatile("" ::: "memory")

namespace zt::logging {
namespace {

constexpr int kRecordDepth = 10;

struct RecordStack {
  std::array<float, kRecordDepth> time{};
  std::array<std::string, kRecordDepth> key;
  // The next free slot and also the number of open measurements, from 0 to kRecordDepth.
  int pos = 0;
};

RecordStack& Records() {
  static RecordStack records;
  return records;
}

// Seconds since start-up, in single precision as the engine's real-time clock reports them.
float SinceStartup() {
  // Set on the first call, so the first reading is close to 0; the callers use only differences
  // between readings.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

std::string Failed(std::string_view filled) {
  return "Assert Failed! " + std::string(filled);
}

}  // namespace

ZT_KEEP_FRAME void Debuger::Assert(bool result) {
  if (result) return;
  std::string text = Failed({});
  Log::LogErrorWithStack(text, 2);
  throw AssertionError(text);
}

ZT_KEEP_FRAME void Debuger::Assert(bool result, std::string_view msg) {
  if (result) return;
  std::string text = Failed(msg);
  Log::LogErrorWithStack(text, 2);
  throw AssertionError(text);
}

ZT_KEEP_FRAME void Debuger::Assert(bool result, std::string_view msg, FormatArgs args) {
  if (result) return;
  std::string text = Failed(msg.empty() ? std::string() : platform::FormatComposite(msg, args));
  Log::LogErrorWithStack(text, 2);
  throw AssertionError(text);
}

bool Debuger::Check(const void* object, std::string_view formatStr) {
  return Log::Check(object, formatStr);
}

bool Debuger::Check(const void* object, std::string_view formatStr, FormatArgs args) {
  return Log::Check(object, formatStr, args);
}

void Debuger::BeginRecordTime(std::string key) {
  RecordStack& r = Records();
  // Checked before any write: at pos 9 the tenth measurement takes slot 9, at pos 10 the call is
  // refused.
  if (r.pos >= kRecordDepth)
    throw std::out_of_range("BeginRecordTime: " + std::to_string(kRecordDepth) +
                            " measurements are open already");
  r.time[r.pos] = SinceStartup();
  r.key[r.pos] = std::move(key);
  ++r.pos;
}

std::string Debuger::EndRecordTime(bool printLog) {
  RecordStack& r = Records();
  if (r.pos <= 0) throw std::out_of_range("EndRecordTime: no measurement is open");
  // pos points one past the latest entry, so it steps down before the read: with two open, slot 1
  // is closed.
  --r.pos;
  double elapsed = SinceStartup() - r.time[r.pos];
  std::string key = std::move(r.key[r.pos]);
  if (printLog) Log::Info("[RecordTime] {0} use {1}s", key, elapsed);
  return platform::Format("[RecordTime] {0} use {1}s.", key, elapsed);
}

void Debuger::WatchPerformance(const std::function<void()>& work) {
  WatchPerformance("执行耗费时间: {0}s", work);
}

void Debuger::WatchPerformance(std::string_view outputStr, const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  // If the work throws, the exception passes through and no time is logged.
  work();
  // The cast drops fractions of a millisecond: 1234.9 ms becomes 1234 and prints as 1.2340000,
  // while 5 ms prints as 0.0050000.
  long long ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // Whole milliseconds / 1000 in decimal arithmetic, seven decimals: exact, no binary rounding.
  std::string seconds = platform::Format("{0}.{1:D3}0000", ms / 1000, ms % 1000);
  Log::Warning(outputStr, seconds);
}

}  // namespace zt::logging
