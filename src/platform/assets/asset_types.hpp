#pragma once
// The asset types a bundle can hold, as plain data. Nothing is drawn or played; tests and the
// layers above read the values.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/data_asset.hpp"
#include "platform/assets/material.hpp"
#include "platform/assets/vectors.hpp"

namespace zt::platform {

// Text and binary files; `text` and `bytes` are the same content. One loaded from a bundle views
// the bundle's bytes, which it keeps alive, so loading and reading copy nothing.
class TextAsset final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::TextAsset;

  explicit TextAsset(std::string name, std::string text = {})
      : TextAsset(std::move(name), std::make_shared<const std::string>(std::move(text))) {}
  // `bytes` lies inside `*owner`.
  TextAsset(std::string name, std::shared_ptr<const std::string> owner, std::string_view bytes)
      : Asset(kType, std::move(name)), owner_(std::move(owner)), bytes_(bytes) {}

  std::string_view Text() const { return bytes_; }
  std::string_view Bytes() const { return bytes_; }
  std::string_view Data() const { return bytes_; }
  std::int64_t RuntimeMemorySize() const override { return static_cast<std::int64_t>(bytes_.size()); }

 protected:
  void ReleaseData() override {
    owner_.reset();
    bytes_ = {};
  }

 private:
  TextAsset(std::string name, std::shared_ptr<const std::string> whole)
      : TextAsset(std::move(name), whole, *whole) {}

  std::shared_ptr<const std::string> owner_;
  std::string_view bytes_;
};

// An axis-aligned box as its centre and half sizes.
struct MeshBounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};
  bool operator==(const MeshBounds&) const = default;
};

// Indices are 32-bit, so a mesh may hold more than 65,535 vertices. Every member has an initialiser
// so that meshes written member by member may leave the rest out.
struct MeshData {
  std::vector<Vec3> vertices{};
  std::vector<Vec2> uv{};                  // empty or one per vertex
  std::vector<std::uint32_t> triangles{};  // three vertex indices each
  std::vector<Vec4> colors{};              // empty or one per vertex, r g b a
  std::vector<Vec3> normals{};             // empty or one per vertex
  std::vector<Vec4> tangents{};            // empty or one per vertex, w the bitangent's sign
  MeshBounds bounds{};
  bool operator==(const MeshData&) const = default;
  // Everything gone, as a new mesh.
  void Clear() { *this = MeshData{}; }
};
inline std::int64_t PayloadSize(const MeshData& mesh) {
  return static_cast<std::int64_t>(mesh.vertices.size() * sizeof(Vec3) + mesh.uv.size() * sizeof(Vec2) +
                                   mesh.triangles.size() * sizeof(std::uint32_t) +
                                   mesh.colors.size() * sizeof(Vec4) + mesh.normals.size() * sizeof(Vec3) +
                                   mesh.tangents.size() * sizeof(Vec4));
}
using Mesh = DataAsset<AssetType::Mesh, MeshData>;

struct AudioClipData {
  float length = 0;  // seconds
  int channels = 1;
  int frequency = 44100;
  std::vector<float> samples;  // interleaved; may be empty
  // The import setting: the first request for the data starts a load instead of answering at once.
  bool loadInBackground = false;
  bool operator==(const AudioClipData&) const = default;
};

inline std::int64_t PayloadSize(const AudioClipData& clip) {
  return static_cast<std::int64_t>(clip.samples.size() * sizeof(float));
}

enum class AudioDataLoadState { Unloaded, Loading, Loaded };

// A sound. Its sample data is loaded on request: a clip that loads in the background answers
// false to its requests until FinishLoading ran (the engine's loader finishing; nothing here
// plays samples, so only the answers differ).
class AudioClip final : public DataAsset<AssetType::AudioClip, AudioClipData> {
 public:
  using DataAsset::DataAsset;

  AudioDataLoadState LoadState() const { return loadState_; }
  // True when the data is loaded (now, or from an earlier request).
  bool LoadAudioData();
  void FinishLoading();

 protected:
  void ReleaseData() override;

 private:
  AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
};

struct VideoClipData {
  double length = 0;  // seconds
  int width = 0;
  int height = 0;
  double frameRate = 0;
  std::string bytes;  // the encoded stream, opaque
  bool operator==(const VideoClipData&) const = default;
};
inline std::int64_t PayloadSize(const VideoClipData& clip) {
  return static_cast<std::int64_t>(clip.bytes.size());
}
using VideoClip = DataAsset<AssetType::VideoClip, VideoClipData>;

struct FontData {
  std::string family;
  int size = 0;
  std::string bytes;  // font file, opaque
  bool operator==(const FontData&) const = default;
};
inline std::int64_t PayloadSize(const FontData& font) {
  return static_cast<std::int64_t>(font.bytes.size());
}
using Font = DataAsset<AssetType::Font, FontData>;

// An object tree to be instantiated by the engine layer: components by type name with fields.
struct ComponentData {
  std::string type;  // e.g. "SpriteRenderer"
  nlohmann::json fields = nlohmann::json::object();
  bool operator==(const ComponentData&) const = default;
};

struct TemplateNode {
  std::string name;
  bool active = true;
  int layer = 0;
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};  // Euler angles in degrees
  Vec3 scale{1, 1, 1};
  std::vector<ComponentData> components;
  std::vector<TemplateNode> children;

  const ComponentData* FindComponent(std::string_view type) const;
  const TemplateNode* FindChild(std::string_view childName) const;
  bool operator==(const TemplateNode&) const = default;
};
using ObjectTemplate = DataAsset<AssetType::ObjectTemplate, TemplateNode>;

// Opaque engine data kept as bytes.
using AnimationClip = DataAsset<AssetType::AnimationClip, std::string>;
using AnimatorController = DataAsset<AssetType::AnimatorController, std::string>;
using TuningData = DataAsset<AssetType::TuningData, std::string>;

// A tile a tile map paints: its sprite named by bundle path.
struct TileBaseData {
  std::string sprite;
  bool operator==(const TileBaseData&) const = default;
};
inline std::int64_t PayloadSize(const TileBaseData& tile) {
  return static_cast<std::int64_t>(tile.sprite.size());
}
using TileBase = DataAsset<AssetType::TileBase, TileBaseData>;

}  // namespace zt::platform
