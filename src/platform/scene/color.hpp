#pragma once
// A colour as the engine keeps it: red, green, blue and alpha, each 0 to 1 by convention (values
// outside are kept, as the engine keeps them).
namespace zt::platform {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
  bool operator==(const Color&) const = default;
};

}  // namespace zt::platform
