#include "update/funnel/loss_reason.hpp"

#include <gtest/gtest.h>

namespace zt::update {
namespace {

TEST(LossReasonName, ReportsTheNameNotTheNumber) {
  EXPECT_EQ(LossReasonName(LossReason::launchgame), "launchgame");
  EXPECT_EQ(LossReasonName(LossReason::check_update_begin), "check_update_begin");
  EXPECT_EQ(LossReasonName(LossReason::resource_decompression1_end), "resource_decompression1_end");
  EXPECT_EQ(LossReasonName(LossReason::pre_hot_update_resource_update_end),
            "pre_hot_update_resource_update_end");
  EXPECT_EQ(LossReasonName(LossReason::recommend_gate), "recommend_gate");
  // The last reason tested above, recommend_gate, is 35, so -1 and 36 lie just outside the two
  // ends of the range.
  EXPECT_EQ(LossReasonName(static_cast<LossReason>(-1)), "");
  EXPECT_EQ(LossReasonName(static_cast<LossReason>(36)), "");
}

}  // namespace
}  // namespace zt::update
