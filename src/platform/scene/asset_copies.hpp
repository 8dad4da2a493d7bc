#pragma once
// New assets made at run time from others: material copies and sprites cut from a texture.
#include <memory>

#include <glm/vec2.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform {

// A new material with the source's name, shader, properties, keywords, render queue, instancing,
// hide flags and properties set by id; it counts its own sets from 0. Throws
// MissingObjectError for a null or destroyed source.
std::shared_ptr<Material> CopyMaterial(const std::shared_ptr<Material>& source);

// A sprite over `rect` (texture pixels, from the lower left) of `texture`, with `pivot` as a
// fraction of the rectangle and the engine's defaults otherwise (100 pixels per unit, no name).
// Throws MissingObjectError for a null or destroyed texture and std::invalid_argument for a
// rectangle that is empty or not inside the texture, or a pivot that is not finite.
std::shared_ptr<Sprite> CreateSprite(const std::shared_ptr<Texture2D>& texture, SpriteRect rect,
                                     glm::vec2 pivot, float pixelsPerUnit = 100.0f);

}  // namespace zt::platform
