#include "quiet_threads.hpp"

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace zt::testing {
namespace {

// The state letter of /proc/self/task/<id>/stat: after the closing parenthesis of the name.
char TaskState(const std::filesystem::path& task) {
  std::ifstream in(task / "stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

bool OthersAsleep() {
  const std::string self = std::to_string(::syscall(SYS_gettid));
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    if (task.path().filename() == self) continue;
    const char state = TaskState(task.path());
    // A task that ended between the listing and the read has no stat left.
    if (state != 'S' && state != '?') return false;
  }
  return !ec;
}

}  // namespace

bool WaitUntilOtherThreadsSleep(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Two readings in a row, so a thread between two waits is not taken for asleep.
  int quiet = 0;
  while (quiet < 2) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    quiet = OthersAsleep() ? quiet + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace zt::testing
