#pragma once
// KFrameExtensions: text-to-number conversions used by the version handling, per-coordinate
// access to scene-object placement, and typed reads from argument arrays.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "util/script_value.hpp"

namespace zt::platform {
class GameObject;
}

namespace zt::util {

// 0 for a missing or empty text; otherwise the invariant-culture parse (integers: blanks, sign,
// digits; floats: decimal with exponent and thousands separators). platform::FormatError for a
// text that does not parse, platform::NumberOverflowError for one out of range.
std::uint8_t ToByte(std::optional<std::string_view> val);
std::int32_t ToInt32(std::optional<std::string_view> val);
std::int64_t ToInt64(std::optional<std::string_view> val);
float ToFloat(std::optional<std::string_view> val);

// World (Position) and local (LocalPosition) coordinates of an object's placement.
void SetPositionX(platform::GameObject& t, float value);
void SetPositionY(platform::GameObject& t, float value);
void SetPositionZ(platform::GameObject& t, float value);
void SetLocalPositionX(platform::GameObject& t, float value);
void SetLocalPositionY(platform::GameObject& t, float value);
void SetLocalPositionZ(platform::GameObject& t, float value);
float GetPositionX(const platform::GameObject& t);
float GetPositionY(const platform::GameObject& t);
float GetPositionZ(const platform::GameObject& t);
float GetLocalPositionX(const platform::GameObject& t);
float GetLocalPositionY(const platform::GameObject& t);
float GetLocalPositionZ(const platform::GameObject& t);
void SetLocalScale(platform::GameObject& t, glm::vec3 newScale);
void SetLocalScaleZero(platform::GameObject& t);
inline glm::vec2 ToVector2(glm::vec3 vec) {
  return {vec.x, vec.y};
}

// Element `offset` of `openArgs` converted to T (bool, 8/32/64-bit integers, float, double,
// std::string) by the general conversion rules. T's default value when `offset` is past the
// array (logging "[GetArg] {0} args - offset: {1}" when isLog), when the element is nil, or when
// the conversion fails (logging "[Error get from object[],  '{0}' change to type {1}").
template <class T>
T Get(std::span<const ScriptValue> openArgs, std::size_t offset, bool isLog);

}  // namespace zt::util
