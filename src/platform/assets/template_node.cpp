/*
 * Linear searches through one template node, giving the first match or null.
 */
#include "platform/assets/asset_types.hpp"

namespace zt::platform {

const ComponentData* TemplateNode::FindComponent(std::string_view type) const {
  for (const auto& c : components)
    if (c.type == type) return &c;
  return nullptr;
}

// Only direct children are searched, not deeper levels.
const TemplateNode* TemplateNode::FindChild(std::string_view childName) const {
  for (const auto& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

}  // namespace zt::platform
