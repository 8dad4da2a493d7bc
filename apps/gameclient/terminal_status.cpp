/*
 * Keeps one block of lines for the process behind a mutex and redraws it with ANSI escapes. Draw
 * leaves the cursor just below the last line, and Erase counts up from there, so both must agree
 * on the stored lines.
 */
#include "terminal_status.hpp"

#include <mutex>

namespace zt::gameclient {
namespace {

struct Block {
  std::mutex mutex;
  std::FILE* out = nullptr;
  std::vector<std::string> lines;
};

Block& State() {
  static Block block;
  return block;
}

// Cursor to the block's first line, clearing what is below.
void Erase(Block& b) {
  if (!b.out || b.lines.empty()) return;
  std::fprintf(b.out, "\r\033[%zuA\033[J", b.lines.size());
}

void Draw(Block& b) {
  if (!b.out) return;
  for (const auto& line : b.lines) std::fprintf(b.out, "\033[K%s\n", line.c_str());
  std::fflush(b.out);
}

}  // namespace

void TerminalStatus::Show(std::FILE* out, const std::vector<std::string>& lines) {
  Block& b = State();
  std::lock_guard lock(b.mutex);
  if (b.out == out && b.lines == lines) return;
  Erase(b);
  b.out = out;
  b.lines = lines;
  Draw(b);
}

// The callback runs with the mutex held, so it must not call back into this class. Output to a
// different stream leaves the block alone.
void TerminalStatus::PrintAbove(std::FILE* out, const std::function<void()>& print) {
  Block& b = State();
  std::lock_guard lock(b.mutex);
  const bool shared = b.out == out && !b.lines.empty();
  if (shared) Erase(b);
  print();
  if (shared) Draw(b);
}

void TerminalStatus::Release() {
  Block& b = State();
  std::lock_guard lock(b.mutex);
  b.out = nullptr;
  b.lines.clear();
}

}  // namespace zt::gameclient
