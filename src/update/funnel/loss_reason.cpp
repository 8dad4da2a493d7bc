/*
 * Turns a funnel step into the text that reports carry by using the enumerator's number as an
 * index into a constant table. The table and the enumeration are parallel lists tied together by
 * position alone, so a step added to one has to be added at the same place in the other.
 */
#include "update/funnel/loss_reason.hpp"

#include <array>

namespace zt::update {
namespace {

// Surplus entries do not compile, but missing ones leave empty names at the end and swapped ones
// go unnoticed. check_update_begin = 3 has to be the fourth string.
constexpr std::array<std::string_view, kLossReasonCount> kNames{
    "launchgame",
    "prepare_first_launch_begin",
    "prepare_first_launch_end",
    "check_update_begin",
    "check_update_end",
    "download_version_list",
    "download_version_list_error",
    "parse_version_list",
    "generate_download_list",
    "resource_decompression1_begin",
    "resource_decompression1_end",
    "resource_update_begin",
    "resource_update_end",
    "download_pre_hotupdate_version_list",
    "download_pre_hotupdate_version_list_error",
    "parse_pre_hotupdate_version_list",
    "generate_pre_hotupdate_download_list",
    "transfer_pre_hotupdate_resource_file_begin",
    "transfer_pre_hotupdate_resource_file_end",
    "pre_hot_update_resource_update_begin",
    "pre_hot_update_resource_update_end",
    "pre_resource_decompression1_begin",
    "resource_decompression1_30per",
    "resource_decompression1_60per",
    "pre_resource_decompression1_end",
    "download_pre_release_version_list",
    "parse_pre_release_version_list",
    "generate_pre_release_download_list",
    "pre_release_resource_update_begin",
    "pre_release_resource_update_end",
    "transfer_pre_release_resource_begin",
    "transfer_pre_release_resource_end",
    "ping_test",
    "use_backup_gate",
    "connect_gate",
    "recommend_gate",
};

}  // namespace

std::string_view LossReasonName(LossReason reason) {
  auto index = static_cast<std::int32_t>(reason);
  // An enum with a fixed underlying type can hold any 32-bit number, hence both bounds: 35 gives
  // "recommend_gate", 36 and -1 give an empty view.
  if (index < 0 || index >= kLossReasonCount) return {};
  return kNames[static_cast<std::size_t>(index)];
}

}  // namespace zt::update
