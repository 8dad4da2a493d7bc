#pragma once
// Scene objects built from an object template (the asset a prefab bundle holds): names, active
// flags, local placement and children, and the components the scene knows by type name
// ("SpriteRenderer" with its sorting order and flips). Layers (the headless scene has none) and
// components of other type names are left out, as a copy leaves out what it cannot copy.
#include "platform/assets/asset_types.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::resources {

// A new object tree at the scene root, the root named "<name>(Clone)".
platform::Handle<platform::GameObject> InstantiateTemplate(const platform::TemplateNode& root);

}  // namespace zt::resources
