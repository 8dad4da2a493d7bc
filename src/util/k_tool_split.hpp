#pragma once
// The framework tool class's splits and joins of typed values. Texts convert as ToInt32, ToInt64
// and ToFloat do; booleans are "True"/"False" in any case; texts stay as they are.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/text/number_format.hpp"
#include "util/k_frame_extensions.hpp"
#include "util/white_space.hpp"

namespace zt::util {

namespace split_detail {

// The trimmed, non-empty parts between any of the separator characters.
std::vector<std::string> TrimmedParts(std::string_view text, std::string_view separators);
bool ToBool(std::string_view text);

template <class T>
T Convert(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>)
    return text;
  else if constexpr (std::is_same_v<T, bool>)
    return ToBool(text);
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return ToInt32(text);
  else if constexpr (std::is_same_v<T, std::int64_t>)
    return ToInt64(text);
  else if constexpr (std::is_same_v<T, float>)
    return ToFloat(text);
  else
    static_assert(sizeof(T) == 0, "Split converts to text, bool, 32/64-bit integers and float");
}

template <class T>
std::string Text(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>)
    return std::string(std::string_view(value));
  else if constexpr (std::is_same_v<T, bool>)
    return value ? "True" : "False";
  else if constexpr (std::is_floating_point_v<T>)
    return platform::FormatNumber(value);
  else
    return std::to_string(value);
}

}  // namespace split_detail

// Empty for a missing or empty text.
template <class T>
std::vector<T> Split(std::optional<std::string_view> str, std::string_view separators) {
  std::vector<T> values;
  if (!str || str->empty()) return values;
  for (const std::string& part : split_detail::TrimmedParts(*str, separators))
    values.push_back(split_detail::Convert<T>(part));
  return values;
}

// Every pair in the order given: key, delimeter1, value, delimeter2.
template <class Pairs>
std::string DictToSplitStr(const Pairs& dict, std::string_view delimeter1, std::string_view delimeter2) {
  std::string text;
  for (const auto& [key, value] : dict) {
    text += split_detail::Text(key);
    text += delimeter1;
    text += split_detail::Text(value);
    text += delimeter2;
  }
  return text;
}

// Parts between delimeter1s, each split at delimeter2 into key and value; a repeated key keeps its
// later value. A part without a value raises std::invalid_argument.
template <class K, class V>
std::map<K, V> SplitToDict(std::optional<std::string_view> str, std::string_view delimeter1,
                           std::string_view delimeter2) {
  std::map<K, V> dict;
  if (!str || str->empty()) return dict;
  for (const std::string& part : split_detail::TrimmedParts(*str, delimeter1)) {
    const auto pieces = split_detail::TrimmedParts(part, delimeter2);
    if (pieces.size() < 2) throw std::invalid_argument("SplitToDict: \"" + part + "\" has no value");
    dict[split_detail::Convert<K>(pieces[0])] = split_detail::Convert<V>(pieces[1]);
  }
  return dict;
}

}  // namespace zt::util
