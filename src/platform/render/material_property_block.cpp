/*
 * Lookups by property id that report absence as a neutral value instead of failing, so a caller
 * cannot tell a stored 0 from a missing entry. Asset textures live in the ShaderProperties store
 * and run-time render textures in a separate map, so one id can hold both at once.
 */
#include "platform/render/material_property_block.hpp"

namespace zt::platform {

float MaterialPropertyBlock::GetFloat(int id) const {
  const float* value = properties_.FindFloat(id);
  return value ? *value : 0.0f;
}

glm::vec4 MaterialPropertyBlock::GetVector(int id) const {
  const glm::vec4* value = properties_.FindVector(id);
  return value ? *value : glm::vec4(0.0f);
}

glm::mat4 MaterialPropertyBlock::GetMatrix(int id) const {
  const glm::mat4* value = properties_.FindMatrix(id);
  return value ? *value : glm::mat4(0.0f);
}

std::shared_ptr<Asset> MaterialPropertyBlock::GetTexture(int id) const {
  const auto* texture = properties_.FindTexture(id);
  return texture ? *texture : nullptr;
}

std::shared_ptr<RenderTexture> MaterialPropertyBlock::GetRenderTexture(int id) const {
  auto it = renderTextures_.find(id);
  return it == renderTextures_.end() ? nullptr : it->second;
}

}  // namespace zt::platform
