#pragma once
// How a texture is sampled; shared by image textures and render textures.

namespace zt::platform {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

}  // namespace zt::platform
