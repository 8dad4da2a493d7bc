#pragma once
// An image of a component's design (a background, a bar's fill). Headless it has no pixels.
#include <string>

#include "platform/ui/g_object.hpp"

namespace zt::platform {

class GImage : public GObject {
 public:
  static constexpr const char* kTypeName = "GImage";
  std::string TypeName() const override { return kTypeName; }
};

}  // namespace zt::platform
