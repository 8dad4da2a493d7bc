/*
 * Converts CameraSetting to and from its JSON document. Both directions go through VisitFields,
 * which hands each field with its stored name to a callback, and overloads of ToJson and FromJson
 * pick the format from the field's C++ type. Decoding checks the document type first, then
 * overwrites defaults with the fields it finds. Any bad shape ends in a CameraSettingError that
 * names the place.
 */
#include "camera/camera_setting.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/json_reading.hpp"

namespace zt::camera {

namespace {

using nlohmann::json;

// The fields by name, so that encoding and decoding walk the same list.
template <class Visitor>
void VisitFields(CameraSetting& s, Visitor&& v) {
  // These names are the keys in stored documents. Changing one makes existing documents fall back
  // to the default for that field without an error, since decoding ignores keys it does not know.
  v("TweenTime", s.TweenTime);
  v("TouchTweenTime", s.TouchTweenTime);
  v("MoveSpeed", s.MoveSpeed);
  v("Threshold", s.Threshold);
  v("TweenCurve", s.TweenCurve);
  v("ZoomFactor", s.ZoomFactor);
  v("ZoomSpeed", s.ZoomSpeed);
  v("MaxRotation", s.MaxRotation);
  v("MinRotation", s.MinRotation);
  v("ZoomRotationCurve", s.ZoomRotationCurve);
  v("MaxPosition", s.MaxPosition);
  v("MinPosition", s.MinPosition);
  v("ZoomPositionCurve", s.ZoomPositionCurve);
  v("MaxZoomSize", s.MaxZoomSize);
  v("MinZoomSize", s.MinZoomSize);
  v("FocusHeight", s.FocusHeight);
}

// Widening a float to the JSON double is exact, so Number gets the same finite value back.
json ToJson(float value) {
  return value;
}
json ToJson(glm::vec3 v) {
  return json::array({v.x, v.y, v.z});
}
// No curve is written as null and a curve without keys as [], so the two stay distinct after a
// round trip.
json ToJson(const std::optional<platform::AnimationCurve>& curve) {
  if (!curve) return nullptr;
  json keys = json::array();
  for (const auto& k : curve->Keys())
    keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return keys;
}

[[noreturn]] void Refuse(const std::string& field, const std::string& expected, const json& got) {
  throw CameraSettingError("CameraSetting." + field + ": " + expected + " expected, got " +
                           util::DescribeJson(got));
}

float Number(const json& value, const std::string& field) {
  if (!value.is_number()) Refuse(field, "a number", value);
  const auto d = value.get<double>();
  // Checked as a double before narrowing: 1e39 fits a double but not a float, and converting it
  // would be undefined behaviour. The negated test would also refuse NaN.
  if (!(std::abs(d) <= std::numeric_limits<float>::max()))
    Refuse(field, "a number within float range", value);
  return static_cast<float>(d);
}

void FromJson(const json& value, const std::string& field, float& out) {
  out = Number(value, field);
}
void FromJson(const json& value, const std::string& field, glm::vec3& out) {
  if (!value.is_array() || value.size() != 3) Refuse(field, "[x, y, z]", value);
  // The index goes into the field name, so an error can point at MaxRotation[1] instead of the
  // whole vector.
  for (int i = 0; i < 3; ++i) out[i] = Number(value[i], field + "[" + std::to_string(i) + "]");
}
void FromJson(const json& value, const std::string& field, std::optional<platform::AnimationCurve>& out) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  if (!value.is_array()) Refuse(field, "a list of keys", value);
  // The limit is checked before any key is read or stored: 1024 keys pass, 1025 are refused.
  if (value.size() > kMaxCurveKeys)
    Refuse(field, "at most " + std::to_string(kMaxCurveKeys) + " keys", value);
  std::vector<platform::Keyframe> keys;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const json& k = value[i];
    const std::string at = field + "[" + std::to_string(i) + "]";
    if (!k.is_array() || k.size() != 4) Refuse(at, "[time, value, in, out]", k);
    keys.push_back({Number(k[0], at), Number(k[1], at), Number(k[2], at), Number(k[3], at)});
  }
  // Assigned only once every key has been read; a bad key throws earlier and leaves out unchanged.
  out = platform::AnimationCurve(std::move(keys));
}

}  // namespace

std::string EncodeCameraSetting(const CameraSetting& setting) {
  json doc = json::object();
  doc["type"] = kCameraSettingType;
  // VisitFields takes a mutable reference because decoding writes through it, so encoding visits a
  // copy.
  CameraSetting copy = setting;
  VisitFields(copy, [&](const char* name, const auto& field) { doc[name] = ToJson(field); });
  return doc.dump();
}

CameraSetting DecodeCameraSetting(std::string_view document) {
  json doc;
  try {
    doc = util::ParseJson(document);
  } catch (const util::JsonError& e) {
    // Parse errors are rethrown as CameraSettingError, so callers have one type to catch for a
    // malformed document.
    throw CameraSettingError(std::string("CameraSetting: ") + e.what());
  }
  if (!doc.is_object())
    throw CameraSettingError("CameraSetting: an object expected, got " + util::DescribeJson(doc));
  const auto type = doc.find("type");
  // The order matters: find may return end, and reading a non-string as a string would throw the
  // JSON library's own error.
  if (type == doc.end() || !type->is_string() || type->get<std::string>() != kCameraSettingType)
    throw CameraSettingError("not a CameraSetting document: its type is " +
                             (type == doc.end() ? std::string("missing") : util::DescribeJson(*type)));
  CameraSetting setting;
  VisitFields(setting, [&](const char* name, auto& field) {
    // An absent key keeps the default. A null is different: it clears a curve but is refused for a
    // number or a vector.
    const auto found = doc.find(name);
    if (found != doc.end()) FromJson(*found, name, field);
  });
  return setting;
}

}  // namespace zt::camera
