#pragma once
// Every object the engine holds in memory, as its memory profiler lists them: the live assets,
// then the current engine's scene objects and their components, which count a fixed size each.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/live_assets.hpp"

namespace zt::platform {

inline constexpr std::int64_t kSceneObjectSize = 1024;
inline constexpr std::int64_t kComponentSize = 512;

using LiveObject = LiveAsset;

// Main thread only. A component is named after its object and typed by its class name.
std::vector<LiveObject> LiveObjects();

}  // namespace zt::platform
