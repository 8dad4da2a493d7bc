/*
 * Each Play adds one trace record and one to the count.
 */
#include "platform/ui/transition.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::platform {

void Transition::Play() {
  Trace().Record("ui", "Transition.Play", name_);
  ++playCount_;
}

}  // namespace zt::platform
