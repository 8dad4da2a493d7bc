#pragma once
// Scene objects built from an object template (the asset a prefab bundle holds). The whole tree
// is built first (names, active flags, placement, layer, every component with its fields, made
// by the shared component builders) and only then do the components wake, Awake and OnEnable in
// hierarchy order: fields precede Awake, and a waking component finds the whole instance. A
// component type without a builder is left out, with one warning per type name.
#include <string>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/scene/component_builders.hpp"

namespace zt::resources {

// A new object tree at the scene root, the root named "<name>(Clone)". `assets` resolves the
// asset references of fields. A field of the wrong kind is a ResourceError naming the template,
// the object's path, the component type and the field; no part of the tree is left then.
platform::Handle<platform::GameObject> InstantiateTemplate(const platform::TemplateNode& root,
                                                           const std::string& templateName,
                                                           const platform::AssetLookup& assets);

}  // namespace zt::resources
