#pragma once
// JPEG bytes of a texture's texels.
#include <string>

#include "platform/assets/texture.hpp"

namespace zt::platform {

// RGB24 or RGBA32 texels (alpha dropped) at `quality` 1..100. Throws std::invalid_argument for
// another format, an empty texture or a quality outside 1..100, std::runtime_error when encoding fails.
std::string EncodeToJPG(const Texture2D& texture, int quality = 75);

}  // namespace zt::platform
