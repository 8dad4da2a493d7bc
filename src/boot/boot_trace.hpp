#pragma once
// The boot's own steps in the shared call trace (layer "boot"), recorded where the boot makes
// each call, so the start-up and teardown orders can be checked whatever implements the callee.
#include <string_view>

#include "platform/core/call_trace.hpp"

namespace zt::boot {

inline void RecordStep(std::string_view call, std::string_view detail = {}) {
  platform::Trace().Record("boot", call, detail);
}

}  // namespace zt::boot
