#pragma once
// Copies of scene objects: the object with its whole subtree, names, active flags, local
// placement and every component that can copy itself (copyable_component.hpp).
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace zt::platform {

// A copy of `original` below `parent` (an empty handle: at the root), named "<name>(Clone)".
// Its local position, rotation and scale are the original's, now relative to `parent`. Throws
// DeadHandleError when `parent` has been destroyed.
Handle<GameObject> Instantiate(const GameObject& original, Handle<GameObject> parent = {});

}  // namespace zt::platform
