#pragma once
// Components made from an object template: a builder per type name makes the component and
// applies the template's fields that it knows, named as the component's settings (numbers,
// booleans, texts, number lists, asset references); fields of other names are ignored. A field
// of the wrong kind raises FieldKindError. Each folder that defines components offers one
// function adding its builders; boot calls them all, tests call what they need.
//
// The builders of this folder:
//   SpriteRenderer  sprite (asset), color [r, g, b, a], flipX, flipY, sortingOrder
//   Camera          tag, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize,
//                   depth
//   ParticleSystem  the main module's settings by their own names (duration, loop, prewarm,
//                   playOnAwake, startColor [r, g, b, a], maxParticles, ...), the emission
//                   module's as "emission.enabled", "emission.rateOverTimeMultiplier" and
//                   "emission.rateOverDistanceMultiplier"
//   Tilemap         (no fields)
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/asset.hpp"
#include "platform/engine/component.hpp"

namespace zt::platform {

class FieldKindError : public std::runtime_error {
 public:
  FieldKindError(std::string field, const std::string& message)
      : std::runtime_error(field + ": " + message), field_(std::move(field)) {}
  const std::string& Field() const { return field_; }

 private:
  std::string field_;
};

// The asset a reference text names, of the wanted type; null when it names none.
using AssetLookup = std::function<AssetPtr(std::string_view reference, AssetType type)>;

// One component's fields (kept by reference: they outlive the reader). Each reader leaves `out` as
// it is when the field is absent.
class ComponentFields {
 public:
  ComponentFields(const nlohmann::json& fields, AssetLookup assets);

  void Read(std::string_view name, float& out) const;
  void Read(std::string_view name, int& out) const;
  void Read(std::string_view name, bool& out) const;
  void Read(std::string_view name, std::string& out) const;
  void Read(std::string_view name, glm::vec2& out) const;
  void Read(std::string_view name, glm::vec3& out) const;
  void Read(std::string_view name, std::array<float, 4>& out) const;
  // A reference text (null: no asset); one that names nothing gives null.
  template <class T>
  void ReadAsset(std::string_view name, std::shared_ptr<T>& out) const {
    if (auto reference = Reference(name))
      out = *reference ? AssetCast<T>(Lookup(**reference, T::kType)) : nullptr;
  }
  // A list of reference texts, each read as ReadAsset reads one (null entries stay null).
  template <class T>
  void ReadAssets(std::string_view name, std::vector<std::shared_ptr<T>>& out) const {
    if (auto references = References(name)) {
      out.clear();
      for (const auto& r : *references) out.push_back(r ? AssetCast<T>(Lookup(*r, T::kType)) : nullptr);
    }
  }

 private:
  const nlohmann::json* Field(std::string_view name) const;
  std::optional<std::vector<std::optional<std::string>>> References(std::string_view name) const;
  // Absent: none; null: a null reference; otherwise the text.
  std::optional<std::optional<std::string>> Reference(std::string_view name) const;
  AssetPtr Lookup(const std::string& reference, AssetType type) const;
  void ReadNumbers(std::string_view name, float* out, std::size_t count) const;

  const nlohmann::json& fields_;
  AssetLookup assets_;
};

using ComponentBuilder = std::function<std::unique_ptr<Component>(const ComponentFields&)>;

class ComponentBuilders {
 public:
  // The builders templates are instantiated with, filled when the game starts.
  static ComponentBuilders& Shared();

  // Adds or replaces the builder of a type name.
  void Add(std::string typeName, ComponentBuilder builder);
  const ComponentBuilder* Find(std::string_view typeName) const;
  void Clear() { builders_.clear(); }

 private:
  std::map<std::string, ComponentBuilder, std::less<>> builders_;
};

// SpriteRenderer, Camera, ParticleSystem and Tilemap.
void AddSceneComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
