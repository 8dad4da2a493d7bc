#pragma once
// A progress bar: a value between min and max (0 and 100 unless the item says otherwise). The value
// is kept as set; what is drawn would be clamped to the range.
#include <string>

#include "platform/ui/g_component.hpp"

namespace zt::platform {

class GProgressBar : public GComponent {
 public:
  static constexpr const char* kTypeName = "GProgressBar";
  std::string TypeName() const override { return kTypeName; }

  double value() const { return value_; }
  void SetValue(double value) { value_ = value; }
  double min() const { return min_; }
  double max() const { return max_; }
  void SetMin(double min) { min_ = min; }
  void SetMax(double max) { max_ = max; }

 protected:
  void ConstructFromDescription(const PackageItem& item) override;

 private:
  double value_ = 0, min_ = 0, max_ = 100;
};

}  // namespace zt::platform
