#pragma once
// A drawn shape of a component's design (a rectangle, a sparkle). Headless it has no pixels.
#include <string>

#include "platform/ui/g_object.hpp"

namespace zt::platform {

class GGraph : public GObject {
 public:
  static constexpr const char* kTypeName = "GGraph";
  std::string TypeName() const override { return kTypeName; }
};

}  // namespace zt::platform
