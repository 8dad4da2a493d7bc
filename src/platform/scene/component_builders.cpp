/*
 * Turns a template's JSON fields into configured scene components. A builder, found by type name,
 * creates a component with default settings and passes references to those settings to
 * ComponentFields, which overwrites one only when the JSON has its key. The typed readers all look
 * values up through Field and report a bad one through WrongKind, so a builder either returns a
 * fully read component or throws. The component is handed back before it belongs to an object.
 */
#include "platform/scene/component_builders.hpp"

#include <cmath>

#include "platform/scene/camera.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/tilemap.hpp"

namespace zt::platform {

namespace {

// Whole and fractional numbers are both called "number", so 2.5 in an integer field reads "integer
// expected, got number".
std::string KindOf(const nlohmann::json& value) {
  return value.type_name();
}

// Does not return, so readers can use the value straight after their check. FieldKindError puts
// the field name in front: text in fieldOfView gives "fieldOfView: number expected, got string".
[[noreturn]] void WrongKind(std::string_view name, const char* expected, const nlohmann::json& value) {
  throw FieldKindError(std::string(name), std::string(expected) + " expected, got " + KindOf(value));
}

}  // namespace

ComponentFields::ComponentFields(const nlohmann::json& fields, AssetLookup assets)
    : fields_(fields), assets_(std::move(assets)) {}

const nlohmann::json* ComponentFields::Field(std::string_view name) const {
  // Anything but an object, JSON null included, counts as having no fields, so the component keeps
  // its defaults.
  if (!fields_.is_object()) return nullptr;
  // The name is matched as one literal key: "emission.enabled" is a key with a dot in it, not a
  // path into a nested object.
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : &*it;
}

void ComponentFields::Read(std::string_view name, float& out) const {
  const auto* value = Field(name);
  if (!value) return;
  // A JSON null is present but not a number, so it throws here instead of keeping the default.
  if (!value->is_number()) WrongKind(name, "number", *value);
  out = value->get<float>();
}

void ComponentFields::Read(std::string_view name, int& out) const {
  const auto* value = Field(name);
  if (!value) return;
  if (!value->is_number()) WrongKind(name, "integer", *value);
  const double number = value->get<double>();
  // A whole value written as 3.0 passes, 2.5 does not. The range is tested on the double because
  // casting one that does not fit an int is undefined.
  if (std::trunc(number) != number || number < -2147483648.0 || number > 2147483647.0)
    WrongKind(name, "integer", *value);
  out = static_cast<int>(number);
}

void ComponentFields::Read(std::string_view name, bool& out) const {
  const auto* value = Field(name);
  if (!value) return;
  if (!value->is_boolean()) WrongKind(name, "boolean", *value);
  out = value->get<bool>();
}

void ComponentFields::Read(std::string_view name, std::string& out) const {
  const auto* value = Field(name);
  if (!value) return;
  if (!value->is_string()) WrongKind(name, "text", *value);
  out = value->get<std::string>();
}

void ComponentFields::ReadNumbers(std::string_view name, float* out, std::size_t count) const {
  const auto* value = Field(name);
  if (!value) return;
  const std::string expected = "a list of " + std::to_string(count) + " numbers";
  if (!value->is_array() || value->size() != count) WrongKind(name, expected.c_str(), *value);
  // All items are checked before the first write, so a bad list leaves `out` untouched.
  for (const auto& item : *value)
    if (!item.is_number()) WrongKind(name, expected.c_str(), *value);
  for (std::size_t i = 0; i < count; ++i) out[i] = (*value)[i].get<float>();
}

void ComponentFields::Read(std::string_view name, glm::vec2& out) const {
  // Starts from the present values, since the write back below happens even when the field is
  // absent.
  float numbers[2] = {out.x, out.y};
  ReadNumbers(name, numbers, 2);
  out = {numbers[0], numbers[1]};
}

void ComponentFields::Read(std::string_view name, glm::vec3& out) const {
  float numbers[3] = {out.x, out.y, out.z};
  ReadNumbers(name, numbers, 3);
  out = {numbers[0], numbers[1], numbers[2]};
}

void ComponentFields::Read(std::string_view name, std::array<float, 4>& out) const {
  ReadNumbers(name, out.data(), out.size());
}

std::optional<std::optional<std::string>> ComponentFields::Reference(std::string_view name) const {
  const auto* value = Field(name);
  if (!value) return std::nullopt;
  // The explicit inner type matters: std::nullopt here would mean absent, and ReadAsset would keep
  // the old asset instead of clearing it.
  if (value->is_null()) return std::optional<std::string>();
  if (!value->is_string()) WrongKind(name, "asset reference", *value);
  return std::optional<std::string>(value->get<std::string>());
}

std::optional<std::vector<std::optional<std::string>>> ComponentFields::References(
    std::string_view name) const {
  const auto* value = Field(name);
  if (!value) return std::nullopt;
  if (!value->is_array()) WrongKind(name, "list of asset references", *value);
  std::vector<std::optional<std::string>> references;
  for (const auto& item : *value) {
    if (item.is_null()) {
      // Keeps the null entry's place, so later assets hold their positions in the list.
      references.emplace_back();
      continue;
    }
    if (!item.is_string()) WrongKind(name, "list of asset references", *value);
    references.emplace_back(item.get<std::string>());
  }
  return references;
}

AssetPtr ComponentFields::Lookup(const std::string& reference, AssetType type) const {
  // Without a lookup function references resolve to null; calling an empty std::function would
  // throw.
  return assets_ ? assets_(reference, type) : nullptr;
}

ComponentBuilders& ComponentBuilders::Shared() {
  static ComponentBuilders builders;
  return builders;
}

void ComponentBuilders::Add(std::string typeName, ComponentBuilder builder) {
  builders_.insert_or_assign(std::move(typeName), std::move(builder));
}

const ComponentBuilder* ComponentBuilders::Find(std::string_view typeName) const {
  auto it = builders_.find(typeName);
  // Points into the map's node: adding other names leaves it valid, replacing this name changes
  // the builder behind it, and Clear invalidates it.
  return it == builders_.end() ? nullptr : &it->second;
}

void AddSceneComponentBuilders(ComponentBuilders& builders) {
  builders.Add("SpriteRenderer", [](const ComponentFields& fields) {
    auto renderer = std::make_unique<SpriteRenderer>();
    auto& s = renderer->Settings();
    fields.ReadAsset("sprite", s.sprite);
    fields.Read("color", s.color);
    fields.Read("flipX", s.flipX);
    fields.Read("flipY", s.flipY);
    fields.Read("sortingOrder", s.sortingOrder);
    return renderer;
  });
  builders.Add("Camera", [](const ComponentFields& fields) {
    auto camera = std::make_unique<Camera>();
    auto& s = camera->Settings();
    fields.Read("tag", s.tag);
    fields.Read("fieldOfView", s.fieldOfView);
    fields.Read("nearClipPlane", s.nearClipPlane);
    fields.Read("farClipPlane", s.farClipPlane);
    fields.Read("orthographic", s.orthographic);
    fields.Read("orthographicSize", s.orthographicSize);
    fields.Read("depth", s.depth);
    return camera;
  });
  // Tiles are painted by code, so a template's tile map starts empty.
  builders.Add("Tilemap", [](const ComponentFields&) { return std::make_unique<Tilemap>(); });
  builders.Add("ParticleSystem", [](const ComponentFields& fields) {
    auto system = std::make_unique<ParticleSystem>();
    auto& main = system->Main();
    fields.Read("duration", main.duration);
    fields.Read("loop", main.loop);
    fields.Read("prewarm", main.prewarm);
    fields.Read("startDelayMultiplier", main.startDelayMultiplier);
    fields.Read("startLifetimeMultiplier", main.startLifetimeMultiplier);
    fields.Read("startSpeedMultiplier", main.startSpeedMultiplier);
    fields.Read("startSizeMultiplier", main.startSizeMultiplier);
    fields.Read("startRotationMultiplier", main.startRotationMultiplier);
    fields.Read("startColor", main.startColor);
    fields.Read("gravityModifierMultiplier", main.gravityModifierMultiplier);
    fields.Read("simulationSpeed", main.simulationSpeed);
    // Awake copies this into the playing flag, so it must be set before the component wakes.
    fields.Read("playOnAwake", main.playOnAwake);
    fields.Read("maxParticles", main.maxParticles);
    auto& emission = system->Emission();
    fields.Read("emission.enabled", emission.enabled);
    fields.Read("emission.rateOverTimeMultiplier", emission.rateOverTimeMultiplier);
    fields.Read("emission.rateOverDistanceMultiplier", emission.rateOverDistanceMultiplier);
    return system;
  });
}

}  // namespace zt::platform
