/*
 * Formats each funnel step as "name=value" and each event as "category,step,value", then records
 * it in the call trace. The views are copied into strings before they are joined.
 */
#include "update/loss_track.hpp"

#include <string>

#include "platform/core/call_trace.hpp"

namespace zt::update {

void LossTrack::Add(LossReason reason, std::string_view value) {
  platform::Trace().Record("update", "LossTrack.Add",
                           std::string(LossReasonName(reason)) + "=" + std::string(value));
}

void LossTrack::AddEvent(std::string_view category, std::string_view stepId, std::string_view stepValue) {
  platform::Trace().Record("update", "LossTrack.AddEvent",
                           std::string(category) + "," + std::string(stepId) + "," + std::string(stepValue));
}

}  // namespace zt::update
