#pragma once
// The gate's update decision.
#include <cstdint>

namespace zt::update {

enum class UpdateType : std::int32_t {
  NoUpdate = 0,      // content is current; enter the game
  ForceUpdate = 1,   // the application itself must be updated from the store
  PreHotUpdate = 2,  // download the next content in the background while the game runs
  HotUpdate = 3,     // download the new content now, install it and restart
};

}  // namespace zt::update
