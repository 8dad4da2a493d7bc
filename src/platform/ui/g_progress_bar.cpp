/*
 * Fills the bar's range and value from its item once the base has built children.
 */
#include "platform/ui/g_progress_bar.hpp"

namespace zt::platform {

void GProgressBar::ConstructFromDescription(const PackageItem& item) {
  GComponent::ConstructFromDescription(item);
  min_ = item.description->min;
  max_ = item.description->max;
  value_ = item.description->value;
}

}  // namespace zt::platform
