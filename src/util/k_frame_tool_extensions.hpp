#pragma once
// KFrameToolExtensions: small generic operations on sequences, lists, sets and maps.
// Sequences are enumerated once, in order. Overloads taking a pointer treat nullptr as the
// missing sequence.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/errors.hpp"

namespace zt::util {

template <class T>
using KFilterAction = std::function<bool(const T&)>;

namespace detail {

template <class Seq>
using ElementOf = std::ranges::range_value_t<Seq>;

template <class Seq>
concept MapLike = requires {
  typename Seq::key_type;
  typename Seq::mapped_type;
};

// The element's text, as a general ToString gives it.
template <class T>
std::string TextOf(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

}  // namespace detail

// Adds every item; true when every item was new.
template <class Set, std::ranges::input_range Items>
bool AddRange(Set& set, const Items& items) {
  bool allNew = true;
  for (const auto& item : items) {
    if (!set.insert(item).second) allNew = false;
  }
  return allNew;
}

template <std::ranges::input_range Seq, class T>
bool KContains(const Seq& source, const T& value) {
  for (const auto& element : source) {
    if (element == value) return true;
  }
  return false;
}

// Elements (or, for a map, key-value pairs) for which the test answers true, in order.
template <std::ranges::input_range Seq, class Test>
requires(!detail::MapLike<Seq>) std::vector<detail::ElementOf<Seq>> KFilter(const Seq& source, Test test) {
  std::vector<detail::ElementOf<Seq>> kept;
  for (const auto& element : source) {
    if (test(element)) kept.push_back(element);
  }
  return kept;
}

template <detail::MapLike Map, class Test>
std::map<typename Map::key_type, typename Map::mapped_type> KFilter(const Map& source, Test test) {
  std::map<typename Map::key_type, typename Map::mapped_type> kept;
  for (const auto& [key, value] : source) {
    if (test(key, value)) kept.emplace(key, value);
  }
  return kept;
}

template <std::ranges::input_range Seq, class Test>
auto KFilter(const Seq* source, Test test) -> decltype(KFilter(*source, test)) {
  if (!source) return {};
  return KFilter(*source, test);
}

// The first `num` elements (all when there are fewer; none for num <= 0).
template <std::ranges::input_range Seq>
std::vector<detail::ElementOf<Seq>> KFirst(const Seq& source, int num) {
  std::vector<detail::ElementOf<Seq>> taken;
  if (num <= 0) return taken;
  for (const auto& element : source) {
    taken.push_back(element);
    if (static_cast<int>(taken.size()) == num) break;
  }
  return taken;
}

template <std::ranges::input_range Seq>
detail::ElementOf<Seq> KFirstOrDefault(const Seq& source) {
  for (const auto& element : source) return element;
  return {};
}

// The last `num` elements in order: the first (count - num) elements are skipped.
template <std::ranges::input_range Seq>
std::vector<detail::ElementOf<Seq>> KLast(const Seq& source, int num) {
  std::vector<detail::ElementOf<Seq>> all(std::ranges::begin(source), std::ranges::end(source));
  const long long skip = static_cast<long long>(all.size()) - num;
  if (skip <= 0) return all;
  if (skip >= static_cast<long long>(all.size())) return {};
  return std::vector<detail::ElementOf<Seq>>(all.begin() + skip, all.end());
}

template <std::ranges::input_range Seq>
detail::ElementOf<Seq> KLastOrDefault(const Seq& source) {
  detail::ElementOf<Seq> last{};
  for (const auto& element : source) last = element;
  return last;
}

template <std::ranges::input_range Seq>
std::vector<detail::ElementOf<Seq>> KToArray(const Seq& source) {
  return std::vector<detail::ElementOf<Seq>>(std::ranges::begin(source), std::ranges::end(source));
}

template <std::ranges::input_range Seq>
std::vector<detail::ElementOf<Seq>> KToList(const Seq& source) {
  return KToArray(source);
}

// `sp` between neighbours; while the text built so far is empty an element adds no separator.
template <std::ranges::input_range Seq>
std::string KJoin(const Seq& source, std::string_view sp) {
  std::string joined;
  for (const auto& element : source) {
    if (!joined.empty()) joined += sp;
    joined += detail::TextOf(element);
  }
  return joined;
}

template <std::ranges::input_range Seq>
std::string KJoin(const Seq* source, std::string_view sp) {
  return source ? KJoin(*source, sp) : std::string();
}

// Distinct elements of `first` then `second`, in order of first appearance, by `comparer`.
template <std::ranges::input_range First, std::ranges::input_range Second,
          class Equal = std::equal_to<detail::ElementOf<First>>>
std::vector<detail::ElementOf<First>> KUnion(const First& first, const Second& second, Equal comparer = {}) {
  std::vector<detail::ElementOf<First>> result;
  auto take = [&](const auto& element) {
    for (const auto& kept : result) {
      if (comparer(kept, element)) return;
    }
    result.push_back(element);
  };
  for (const auto& element : first) take(element);
  for (const auto& element : second) take(element);
  return result;
}

// Fisher-Yates from the last position down to the second, each swap partner drawn from
// [0, i]; a new generator seeded from the clock for each call.
template <class List>
void Shuffle(List& list) {
  auto seed =
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::mt19937_64 generator(seed);
  for (std::size_t i = list.size(); i-- > 1;) {
    std::uniform_int_distribution<std::size_t> pick(0, i);
    using std::swap;
    swap(list[i], list[pick(generator)]);
  }
}

// `length` elements of `data` from `index`; RangeError when they do not all lie in `data`.
template <class T>
std::vector<T> SubArray(const std::vector<T>& data, long long index, long long length) {
  if (index < 0 || length < 0 || index > static_cast<long long>(data.size()) ||
      length > static_cast<long long>(data.size()) - index) {
    throw RangeError("SubArray: index " + std::to_string(index) + " and length " + std::to_string(length) +
                     " lie outside an array of " + std::to_string(data.size()) + " elements");
  }
  return std::vector<T>(data.begin() + index, data.begin() + index + length);
}

}  // namespace zt::util
