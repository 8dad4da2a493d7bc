#pragma once
// How scripts see CustomGLoader.callbacks: a live map from URL to the list of loaders waiting
// for it, each list read with only the loaders still alive (the lists hold them weakly, so a
// freed one would be a hole in the Lua sequence). Writing stores the list as given.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lua/live_container.hpp"
#include "ui/custom_gloader.hpp"

namespace zt::lua {

template <>
struct LiveMap<ui::CustomGLoader::Callbacks> {
  using C = ui::CustomGLoader::Callbacks;
  using Key = std::string;
  using Value = C::mapped_type;
  static std::optional<Value> Find(const C& c, const Key& key) {
    auto it = c.find(key);
    if (it == c.end()) return std::nullopt;
    Value alive;
    for (const auto& loader : it->second)
      if (!loader.expired()) alive.push_back(loader);
    return alive;
  }
  static std::size_t Size(const C& c) { return c.size(); }
  template <class F>
  static void ForEachKey(const C& c, F&& fn) {
    for (const auto& entry : c) fn(entry.first);
  }
  static void Set(C& c, Key key, Value value) { c.insert_or_assign(std::move(key), std::move(value)); }
  static void Erase(C& c, const Key& key) { c.erase(key); }
};

}  // namespace zt::lua
