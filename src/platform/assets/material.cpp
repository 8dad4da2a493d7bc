/*
 * Resolves material properties from two layers: values set by id at run time, and the stored data
 * keyed by name. Setters write only the first layer and count each call; the float and vector
 * getters try it first, then translate the id to a name for the second. Keywords live in the
 * stored data alone.
 */
#include "platform/assets/material.hpp"

#include <algorithm>

namespace zt::platform {

// Shader, keywords and stored properties stay as they were, so a value the source has only in its
// stored data is not carried over.
void Material::CopySettingsFrom(const Material& source) {
  renderQueue_ = source.renderQueue_;
  enableInstancing_ = source.enableInstancing_;
  hideFlags_ = source.hideFlags_;
  properties_ = source.properties_;
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) MutableData().keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  auto& keywords = MutableData().keywords;
  // Removes every copy, since stored data may list a keyword twice; an absent keyword changes
  // nothing.
  std::erase(keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  const auto& keywords = Data().keywords;
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Material::SetFloat(int id, float value) {
  properties_.SetFloat(id, value);
  ++setCount_;
}

void Material::SetVector(int id, glm::vec4 value) {
  properties_.SetVector(id, value);
  ++setCount_;
}

void Material::SetMatrix(int id, const glm::mat4& value) {
  properties_.SetMatrix(id, value);
  ++setCount_;
}

void Material::SetTexture(int id, std::shared_ptr<Asset> texture) {
  properties_.SetTexture(id, std::move(texture));
  ++setCount_;
}

float Material::GetFloat(int id) const {
  // Presence decides, not the value: 0 set by id hides a stored 0.5.
  if (const float* value = properties_.FindFloat(id)) return *value;
  const auto& floats = Data().floats;
  auto it = floats.find(PropertyName(id));
  return it != floats.end() ? it->second : 0.0f;
}

glm::vec4 Material::GetVector(int id) const {
  if (const glm::vec4* value = properties_.FindVector(id)) return *value;
  const auto& vectors = Data().vectors;
  auto it = vectors.find(PropertyName(id));
  return it != vectors.end() ? glm::vec4(it->second[0], it->second[1], it->second[2], it->second[3])
                             : glm::vec4(0.0f);
}

// Stored textures are only asset names, so there is no fallback to them here.
std::shared_ptr<Asset> Material::GetTexture(int id) const {
  const auto* texture = properties_.FindTexture(id);
  return texture ? *texture : nullptr;
}

void Material::ReleaseData() {
  // The base resets the stored data, and the values set by id have to be cleared separately.
  DataAsset::ReleaseData();
  properties_.Clear();
}

}  // namespace zt::platform
