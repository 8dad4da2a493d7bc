/*
 * Forwards funnel steps and plain events to InitSdk, keeping no state of its own; a step goes out
 * twice, the other two kinds once.
 */
#include "update/funnel/loss_track.hpp"

#include "sdk/init_sdk.hpp"

namespace zt::update {

using sdk::InitSdk;
using util::NullableText;

void LossTrack::Add(LossReason reason, const NullableText& value) {
  // Both calls share this owned copy, so the two events cannot differ in name.
  const std::string name(LossReasonName(reason));
  InitSdk::TrackGameEvent(std::string("custom_loss"), name, value, std::string(), std::string());
  InitSdk::AFEventAndFirebaseEvent(name, std::string(), std::string());
}

void LossTrack::AddEvent(const NullableText& category, const NullableText& stepId,
                         const NullableText& stepValue) {
  InitSdk::TrackGameEvent(category, stepId, stepValue, std::string(), std::string());
}

void LossTrack::AddUpdateProgress(std::int32_t percent) {
  // 30 becomes the key "resource_update_30per"; the number is not checked or rounded here.
  InitSdk::TrackGameEvent(std::string("custom_loss"), "resource_update_" + std::to_string(percent) + "per",
                          std::string("1"), std::string(), std::nullopt);
}

}  // namespace zt::update
