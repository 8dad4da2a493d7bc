/*
 * Converts text and script values to plain types and reads or writes single coordinates of scene
 * objects. The text-to-number functions pass through Parsed and let parse errors reach the caller.
 * Get runs script arguments through Converted, which picks the rule for the requested type, and
 * turns a failed conversion into a logged error and a default value. World setters share one
 * read-modify-write helper, while local ones write the transform field directly.
 */
#include "util/k_frame_extensions.hpp"

#include <algorithm>
#include <cctype>

#include "logging/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/scene/world_transform.hpp"
#include "platform/text/composite_format.hpp"
#include "platform/text/number_parse.hpp"
#include "util/conversions.hpp"

namespace zt::util {

namespace {

// N follows from the parser passed in. Only missing or empty text becomes zero; a text of blanks
// still goes to the parser.
template <class N>
N Parsed(std::optional<std::string_view> val, N (*parse)(std::string_view)) {
  if (!val || val->empty()) return N{};
  return parse(*val);
}

// `axis` must be 0, 1 or 2 (x, y, z). The world position is read and written whole, so the other
// two coordinates are carried over: setting axis 1 to 5 on (1, 2, 3) writes (1, 5, 3).
void SetWorldCoordinate(platform::GameObject& t, int axis, float value) {
  glm::vec3 world = platform::WorldPosition(t);
  world[axis] = value;
  platform::SetWorldPosition(t, world);
}

// Nil gives an empty text. Get also uses this to show the rejected value in its error message, not
// only to convert to text.
std::string TextOf(const ScriptValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return platform::Format("{0}", d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

// The value must not be nil: the final std::get would throw, and Get filters nil out beforehand.
// Numbers are true unless zero. Text is stripped of blanks and zero characters at both ends and
// compared without case, so " TRUE " is true, while "1" or "yes" throws FormatError.
bool ToBoolean(const ScriptValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return *b;
  if (auto* i = std::get_if<std::int64_t>(&value)) return *i != 0;
  if (auto* d = std::get_if<double>(&value)) return *d != 0.0;
  std::string text = std::get<std::string>(value);
  auto blank = [](unsigned char c) { return std::isspace(c) != 0 || c == 0; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  throw platform::FormatError("String '" + std::get<std::string>(value) +
                              "' was not recognized as a valid Boolean.");
}

// Nil is ruled out by Get, as for ToBoolean, so the last line can only meet a bool.
double ToDouble(const ScriptValue& value) {
  if (auto* s = std::get_if<std::string>(&value)) return platform::ParseDouble(*s);
  if (auto* d = std::get_if<double>(&value)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
  return std::get<bool>(value) ? 1.0 : 0.0;
}

// These names serve only the error message in Get. The branches must cover the types Converted
// accepts, since no value is returned for others.
template <class T>
const char* DotNetTypeName() {
  if constexpr (std::is_same_v<T, bool>) return "System.Boolean";
  if constexpr (std::is_same_v<T, std::uint8_t>) return "System.Byte";
  if constexpr (std::is_same_v<T, std::int32_t>) return "System.Int32";
  if constexpr (std::is_same_v<T, std::int64_t>) return "System.Int64";
  if constexpr (std::is_same_v<T, float>) return "System.Single";
  if constexpr (std::is_same_v<T, double>) return "System.Double";
  if constexpr (std::is_same_v<T, std::string>) return "System.String";
}

template <class T>
T Converted(const ScriptValue& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return ToBoolean(value);
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    // Widening first lets the range be checked before the cast, which would otherwise wrap 256 to
    // 0.
    std::int64_t wide = ToInt64Value(value);
    if (wide < 0 || wide > 255)
      throw platform::NumberOverflowError("Value was either too large or too small for an unsigned byte.");
    return static_cast<std::uint8_t>(wide);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return ToInt32Value(value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return ToInt64Value(value);
  } else if constexpr (std::is_same_v<T, float>) {
    // Text is parsed straight to single precision, since going through double could round twice.
    if (auto* s = std::get_if<std::string>(&value)) return platform::ParseSingle(*s);
    return static_cast<float>(ToDouble(value));
  } else if constexpr (std::is_same_v<T, double>) {
    return ToDouble(value);
  } else {
    static_assert(std::is_same_v<T, std::string>, "Get<T> converts to bool, integers, float, double or text");
    return TextOf(value);
  }
}

}  // namespace

std::uint8_t ToByte(std::optional<std::string_view> val) {
  return Parsed(val, platform::ParseByte);
}
std::int32_t ToInt32(std::optional<std::string_view> val) {
  return Parsed(val, platform::ParseInt32);
}
std::int64_t ToInt64(std::optional<std::string_view> val) {
  return Parsed(val, platform::ParseInt64);
}
float ToFloat(std::optional<std::string_view> val) {
  return Parsed(val, platform::ParseSingle);
}

void SetPositionX(platform::GameObject& t, float value) {
  SetWorldCoordinate(t, 0, value);
}
void SetPositionY(platform::GameObject& t, float value) {
  SetWorldCoordinate(t, 1, value);
}
void SetPositionZ(platform::GameObject& t, float value) {
  SetWorldCoordinate(t, 2, value);
}
void SetLocalPositionX(platform::GameObject& t, float value) {
  t.GetTransform().localPosition.x = value;
}
void SetLocalPositionY(platform::GameObject& t, float value) {
  t.GetTransform().localPosition.y = value;
}
void SetLocalPositionZ(platform::GameObject& t, float value) {
  t.GetTransform().localPosition.z = value;
}
float GetPositionX(const platform::GameObject& t) {
  return t.Position().x;
}
float GetPositionY(const platform::GameObject& t) {
  return t.Position().y;
}
float GetPositionZ(const platform::GameObject& t) {
  return t.Position().z;
}
float GetLocalPositionX(const platform::GameObject& t) {
  return t.GetTransform().localPosition.x;
}
float GetLocalPositionY(const platform::GameObject& t) {
  return t.GetTransform().localPosition.y;
}
float GetLocalPositionZ(const platform::GameObject& t) {
  return t.GetTransform().localPosition.z;
}
void SetLocalScale(platform::GameObject& t, glm::vec3 newScale) {
  t.GetTransform().localScale = newScale;
}
void SetLocalScaleZero(platform::GameObject& t) {
  t.GetTransform().localScale = glm::vec3(0.0f);
}

template <class T>
T Get(std::span<const ScriptValue> openArgs, std::size_t offset, bool isLog) {
  // An offset equal to the count is already past the end. isLog governs only this message, not the
  // conversion error below.
  if (offset >= openArgs.size()) {
    if (isLog) logging::Log::Error("[GetArg] {0} args - offset: {1}", openArgs.size(), offset);
    return T{};
  }
  const ScriptValue& element = openArgs[offset];
  // Nil counts as an absent argument, so nothing is logged.
  if (std::holds_alternative<std::monostate>(element)) return T{};
  // Get<bool> on the text "yes" makes ToBoolean throw, which is logged here and answered with
  // false.
  try {
    return Converted<T>(element);
  } catch (const std::exception&) {
    logging::Log::Error("[Error get from object[],  '{0}' change to type {1}", TextOf(element),
                        DotNetTypeName<T>());
    return T{};
  }
}

// The header only declares Get, so each usable type needs its instantiation here; a new one also
// needs branches in Converted and DotNetTypeName.
template bool Get<bool>(std::span<const ScriptValue>, std::size_t, bool);
template std::uint8_t Get<std::uint8_t>(std::span<const ScriptValue>, std::size_t, bool);
template std::int32_t Get<std::int32_t>(std::span<const ScriptValue>, std::size_t, bool);
template std::int64_t Get<std::int64_t>(std::span<const ScriptValue>, std::size_t, bool);
template float Get<float>(std::span<const ScriptValue>, std::size_t, bool);
template double Get<double>(std::span<const ScriptValue>, std::size_t, bool);
template std::string Get<std::string>(std::span<const ScriptValue>, std::size_t, bool);

}  // namespace zt::util
