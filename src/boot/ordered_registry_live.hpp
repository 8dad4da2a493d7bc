#pragma once
// The boot registries as read-only live maps for scripts: entries whose key or value is a dead
// engine handle are skipped, as if they were gone.
#include <cstddef>
#include <optional>

#include "boot/ordered_registry.hpp"
#include "lua/live_container.hpp"

namespace zt::lua {

template <class K, class V>
struct LiveMap<boot::OrderedRegistry<K, V>> {
  using C = boot::OrderedRegistry<K, V>;
  using Key = K;
  using Value = V;

  static std::optional<Value> Find(const C& c, const Key& key) {
    if (!Alive(key)) return std::nullopt;
    const V* value = c.Find(key);
    if (value == nullptr || !Alive(*value)) return std::nullopt;
    return *value;
  }
  static std::size_t Size(const C& c) {
    std::size_t live = 0;
    ForEachKey(c, [&live](const Key&) { ++live; });
    return live;
  }
  template <class F>
  static void ForEachKey(const C& c, F&& fn) {
    for (const auto& [key, value] : c.Entries())
      if (Alive(key) && Alive(value)) fn(key);
  }

 private:
  template <class X>
  static bool Alive(const X& x) {
    if constexpr (requires { static_cast<bool>(x); }) {
      return static_cast<bool>(x);
    } else {
      return true;
    }
  }
};

}  // namespace zt::lua
