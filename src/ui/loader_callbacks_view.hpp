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
struct LiveMap<ui::CustomGLoader::Callbacks> : StdLiveMap<ui::CustomGLoader::Callbacks> {
  using C = ui::CustomGLoader::Callbacks;
  static std::optional<Value> Find(const C& c, const Key& key) {
    auto it = c.find(key);
    if (it == c.end()) return std::nullopt;
    Value alive;
    for (const auto& loader : it->second)
      if (!loader.expired()) alive.push_back(loader);
    return alive;
  }
};

}  // namespace zt::lua
