#pragma once
// One frame of the current call stack, as the logger reports it. Without debugging information the
// file is empty and the line 0.
#include <string>

namespace zt::logging {

struct StackFrame {
  std::string file;
  int line = 0;
  std::string method;
};

}  // namespace zt::logging
