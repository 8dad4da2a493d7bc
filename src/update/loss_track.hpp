#pragma once
// Funnel tracking of the start-up and update steps. For now each step is recorded in the call
// trace (layer "update") and reported nowhere else.
#include <string_view>

#include "update/loss_reason.hpp"

namespace zt::update {

class LossTrack {
 public:
  // One funnel step with its value (the framework always reports "1").
  static void Add(LossReason reason, std::string_view value);
  // A plain game event: category, step id, step value.
  static void AddEvent(std::string_view category, std::string_view stepId, std::string_view stepValue);
};

}  // namespace zt::update
