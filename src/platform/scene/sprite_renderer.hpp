/*
 * Keeps a sprite and its drawing settings together in one struct, so that CopySettingsTo can carry
 * them to another object in a single assignment.
 */
#pragma once
// Draws a sprite (headless: holds it and its drawing settings).
#include <memory>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/texture.hpp"
#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

struct SpriteRendererSettings {
  std::shared_ptr<Sprite> sprite;
  Vec4 color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  // The sprite is compared by pointer: two separately created sprites with the same contents still
  // make the settings unequal.
  bool operator==(const SpriteRendererSettings&) const = default;
};

class SpriteRenderer final : public CopyableComponent {
 public:
  std::string TypeName() const override { return "SpriteRenderer"; }

  SpriteRendererSettings& Settings() { return settings_; }
  const SpriteRendererSettings& Settings() const { return settings_; }
  const std::shared_ptr<Sprite>& GetSprite() const { return settings_.sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { settings_.sprite = std::move(sprite); }

  void CopyTo(GameObject& target) const override { CopySettingsTo(*this, target); }

 private:
  SpriteRendererSettings settings_;
};

}  // namespace zt::platform
