#pragma once
// Small fixed vectors as the asset formats store them.
#include <array>

namespace zt::platform {

using Vec2 = std::array<float, 2>;
using Vec3 = std::array<float, 3>;
using Vec4 = std::array<float, 4>;

}  // namespace zt::platform
