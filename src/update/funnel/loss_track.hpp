#pragma once
// Funnel tracking: each step of the start-up and of the content update becomes a game event to
// the gate ("custom_loss" with the step's name as key) and an analytics event of the same name.
// Reporting never waits and never fails the start-up.
#include <cstdint>
#include <string>

#include "update/funnel/loss_reason.hpp"
#include "util/nullable_text.hpp"

namespace zt::update {

class LossTrack {
 public:
  // One funnel step with its value (the framework always reports "1").
  static void Add(LossReason reason, const util::NullableText& value);
  // A plain game event to the gate: event = category, key = stepId, value = stepValue.
  static void AddEvent(const util::NullableText& category, const util::NullableText& stepId,
                       const util::NullableText& stepValue);
  // The loading view's hot-update progress in tenths: "custom_loss" with the key
  // "resource_update_<percent>per", value "1" and a null server id; no analytics event.
  static void AddUpdateProgress(std::int32_t percent);
};

}  // namespace zt::update
