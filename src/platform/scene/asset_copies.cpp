/*
 * Builds new materials and sprites from live assets, checking all input before anything is
 * created, so a throw leaves no partial asset behind.
 */
#include "platform/scene/asset_copies.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/scene/missing_object.hpp"
#include "platform/text/composite_format.hpp"

namespace zt::platform {

std::shared_ptr<Material> CopyMaterial(const std::shared_ptr<Material>& source) {
  if (!IsAlive(source)) throw MissingObjectError("the material to copy is missing or has been destroyed");
  auto copy = std::make_shared<Material>(source->Name(), source->Data());
  // The constructor takes only the name and data; this call carries over the settings kept outside
  // them.
  copy->CopySettingsFrom(*source);
  return copy;
}

std::shared_ptr<Sprite> CreateSprite(const std::shared_ptr<Texture2D>& texture, SpriteRect rect,
                                     glm::vec2 pivot, float pixelsPerUnit) {
  if (!IsAlive(texture)) throw MissingObjectError("the sprite texture is missing or has been destroyed");
  // Tested apart because NaN makes each range comparison below false and would slip through.
  const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                      std::isfinite(rect.height);
  // Touching the edge is allowed: in a texture 64 wide, x = 32 with width 32 passes and width 33
  // throws.
  if (!finite || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.width > static_cast<float>(texture->Width()) ||
      rect.y + rect.height > static_cast<float>(texture->Height()))
    throw std::invalid_argument(
        Format("sprite rectangle ({0}, {1}, {2}, {3}) is not inside the {4}x{5} texture", rect.x, rect.y,
               rect.width, rect.height, texture->Width(), texture->Height()));
  // Only finiteness is required, so a pivot may lie outside the rectangle, such as -0.5.
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y))
    throw std::invalid_argument("sprite pivot must be finite");
  // The negated comparison also catches NaN; infinity needs the second test.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
    throw std::invalid_argument("pixels per unit must be positive");
  SpriteFrame frame;
  frame.rect = rect;
  frame.pivotX = pivot.x;
  frame.pivotY = pivot.y;
  frame.pixelsPerUnit = pixelsPerUnit;
  return std::make_shared<Sprite>(texture, std::move(frame));
}

}  // namespace zt::platform
