/*
 * Holds the single process-wide fact record and the operations on it that do more than read a
 * field.
 */
#include "platform/device/engine_facts.hpp"

#include <malloc.h>

#include "platform/core/call_trace.hpp"

namespace zt::platform {

EngineFactsState& EngineFacts::State() {
  static EngineFactsState state;
  return state;
}

void EngineFacts::Reset() {
  // Assigns into the same object, so references from State() stay valid and then show the
  // defaults.
  State() = EngineFactsState{};
}

void EngineFacts::SetQualityLevel(int index, bool applyExpensiveChanges) {
  QualityFacts& quality = State().quality;
  // With the six default names, 0 to 5 pass; -1 and 6 return without a trace record.
  if (index < 0 || index >= static_cast<int>(quality.names.size())) return;
  quality.level = index;
  Trace().Record("engine", "QualitySettings.SetQualityLevel",
                 {quality.names[index], applyExpensiveChanges ? ", expensive" : ""});
}

std::int64_t EngineFacts::ProcessHeapUsedSize() {
  if (State().profiler.processHeapUsedSize) return *State().profiler.processHeapUsedSize;
  return static_cast<std::int64_t>(mallinfo2().uordblks);
}

std::int64_t EngineFacts::ProcessHeapSize() {
  if (State().profiler.processHeapSize) return *State().profiler.processHeapSize;
  // The arena figure leaves out blocks the allocator obtained with mmap.
  return static_cast<std::int64_t>(mallinfo2().arena);
}

}  // namespace zt::platform
