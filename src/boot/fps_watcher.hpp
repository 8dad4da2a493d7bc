#pragma once
// The engine shell's frame-rate and memory overlay: an overlay canvas "__FPSCanvas__" with the
// text "FPSText" in its top-left corner. Every 30th frame (and until both texts exist) it samples
// the frame rate, smoothed by Sensitivity, and the heap in use, and shows both. Main thread only.
#include <string>
#include <string_view>

#include "platform/engine/object.hpp"
#include "platform/ui/ui_text.hpp"

namespace zt::boot {

class FpsWatcher {
 public:
  explicit FpsWatcher(float sensitivity);

  void OnUIUpdate();
  // Value moves towards `value` by (1 - Sensitivity) of the gap; returns `format` filled with it.
  std::string Watch(std::string_view format, float value);

  float Value = 0;
  float Sensitivity;
  std::string _cacheMemoryStr;
  std::string _cacheFPSStr;
  platform::Handle<platform::Text> CacheText;
};

}  // namespace zt::boot
