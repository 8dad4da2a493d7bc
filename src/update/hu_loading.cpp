/*
 * Stands in for a view with one flag and trace records; Open and Close switch the flag, while the
 * other calls leave it alone.
 */
#include "update/hu_loading.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::update {
namespace {
bool open = false;
}  // namespace

bool HULoading::packageAdded = false;

void HULoading::Open() {
  platform::Trace().Record("update", "HULoading.Open");
  open = true;
  // Stays set after Close, since closing the view does not remove its package.
  packageAdded = true;
}

void HULoading::Close() {
  platform::Trace().Record("update", "HULoading.Close");
  open = false;
}

void HULoading::ClosePlay() {
  platform::Trace().Record("update", "HULoading.ClosePlay");
}

void HULoading::SetLoadingTipUp(std::string_view text) {
  platform::Trace().Record("update", "HULoading.SetLoadingTipUp", text);
}

bool HULoading::IsOpen() {
  return open;
}

}  // namespace zt::update
