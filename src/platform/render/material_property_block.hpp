#pragma once
// Per-renderer overrides of shader properties. A renderer keeps a copy of a block's values per
// material slot; setting values already held writes in place, so per-frame sets allocate nothing.
#include <map>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/shader_properties.hpp"
#include "platform/render/render_texture.hpp"

namespace zt::platform {

class MaterialPropertyBlock {
 public:
  void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
  void SetVector(int id, glm::vec4 value) { properties_.SetVector(id, value); }
  void SetMatrix(int id, const glm::mat4& value) { properties_.SetMatrix(id, value); }
  void SetTexture(int id, std::shared_ptr<Asset> texture) { properties_.SetTexture(id, std::move(texture)); }
  // A texture drawn into at run time (no asset).
  void SetRenderTexture(int id, std::shared_ptr<RenderTexture> texture) {
    renderTextures_[id] = std::move(texture);
  }

  // 0, the zero vector, the zero matrix or no texture when the block holds no such value.
  float GetFloat(int id) const;
  glm::vec4 GetVector(int id) const;
  glm::mat4 GetMatrix(int id) const;
  std::shared_ptr<Asset> GetTexture(int id) const;
  std::shared_ptr<RenderTexture> GetRenderTexture(int id) const;

  bool IsEmpty() const { return properties_.Empty() && renderTextures_.empty(); }
  void Clear() {
    properties_.Clear();
    renderTextures_.clear();
  }
  const ShaderProperties& Properties() const { return properties_; }

 private:
  ShaderProperties properties_;
  std::map<int, std::shared_ptr<RenderTexture>> renderTextures_;
};

}  // namespace zt::platform
