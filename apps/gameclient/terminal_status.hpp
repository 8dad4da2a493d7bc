#pragma once
// A block of status lines kept at the bottom of a terminal and redrawn in place. Console lines
// printed meanwhile go above it: PrintAbove erases the block, prints, and draws it again. One
// block per process (the terminal is one); any thread may print, the block is set from the main
// thread.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zt::gameclient {

class TerminalStatus {
 public:
  // Shows `lines` on `out` in place of the block drawn before (an empty list removes it).
  static void Show(std::FILE* out, const std::vector<std::string>& lines);
  // Runs `print` (which writes whole lines to `out`) with the block moved below what it prints.
  static void PrintAbove(std::FILE* out, const std::function<void()>& print);
  // Leaves the block as it is on screen, with the cursor below it, and forgets it.
  static void Release();
};

}  // namespace zt::gameclient
