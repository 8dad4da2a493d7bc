#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>

#include "logging/log.hpp"
#include "platform/core/demangle.hpp"

namespace zt::logging {
namespace {

std::string Demangle(const char* symbol) {
  if (!symbol) return {};
  const std::string name = platform::Demangle(symbol);
  // The routine's name without its parameter list (the first "(" outside template brackets).
  int depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (name[i] == '(' && depth == 0 && i > 0) return name.substr(0, i);
  }
  return name;
}

}  // namespace

// Captures here, so frame 0 is this routine.
__attribute__((noinline)) StackFrame Log::GetTopStack(int stackIndex) {
  void* frames[256];
  int count = backtrace(frames, 256);
  StackFrame frame;
  // Some runtimes (the address sanitizer) put a frame of their own in front: start at ours.
  int base = 0;
  for (int k = 0; k < std::min(count, 4); ++k) {
    Dl_info own{};
    if (dladdr(frames[k], &own) != 0 && own.dli_saddr == reinterpret_cast<void*>(&Log::GetTopStack)) {
      base = k;
      break;
    }
  }
  count -= base;
  if (count <= 0) return frame;
  int index = base + std::clamp(stackIndex, 0, count - 1);
  Dl_info info{};
  // A return address points after the call; one byte back lies inside the calling routine.
  void* address = static_cast<char*>(frames[index]) - (index > base ? 1 : 0);
  if (dladdr(address, &info) != 0) frame.method = Demangle(info.dli_sname);
  asm volatile("" ::: "memory");
  return frame;
}

}  // namespace zt::logging
