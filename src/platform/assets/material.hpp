#pragma once
// Materials: the stored data (shader, named properties, keywords) and what the engine adds at run
// time: render queue, instancing, hide flags and properties set by id. Each material counts the
// properties set on it, so per-frame work can be checked without a trace entry per set.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/data_asset.hpp"
#include "platform/assets/shader_properties.hpp"
#include "platform/assets/vectors.hpp"

namespace zt::platform {

struct MaterialData {
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, Vec4> vectors;          // colours and vectors
  std::map<std::string, std::string> textures;  // property -> texture asset name
  std::vector<std::string> keywords;            // the enabled ones
  bool operator==(const MaterialData&) const = default;
};

// The engine's object flags, as bits.
enum class HideFlags : int {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

// The queue of opaque geometry, where a material without its own queue draws.
inline constexpr int kGeometryRenderQueue = 2000;

class Material final : public DataAsset<AssetType::Material, MaterialData> {
 public:
  using DataAsset::DataAsset;

  // Takes the source's queue, instancing, flags and set properties (not its count of sets).
  void CopySettingsFrom(const Material& source);

  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }  // kept as given, past 5000 too
  bool EnableInstancing() const { return enableInstancing_; }
  void SetEnableInstancing(bool on) { enableInstancing_ = on; }
  HideFlags GetHideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  void SetFloat(int id, float value);
  void SetVector(int id, glm::vec4 value);
  void SetMatrix(int id, const glm::mat4& value);
  void SetTexture(int id, std::shared_ptr<Asset> texture);
  // A value set by id, else the stored property of that name; 0 (the zero vector, no texture)
  // when there is neither.
  float GetFloat(int id) const;
  glm::vec4 GetVector(int id) const;
  std::shared_ptr<Asset> GetTexture(int id) const;
  const ShaderProperties& Properties() const { return properties_; }

  // Properties set on this material since it was made.
  std::uint64_t SetCount() const { return setCount_; }

 protected:
  void ReleaseData() override;

 private:
  int renderQueue_ = kGeometryRenderQueue;
  bool enableInstancing_ = false;
  HideFlags hideFlags_ = HideFlags::None;
  ShaderProperties properties_;
  std::uint64_t setCount_ = 0;
};

}  // namespace zt::platform
