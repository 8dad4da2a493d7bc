#pragma once
// Components of a type on an object and below it, depth first in hierarchy order.
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace zt::platform {

// The object's own components of type T, then those of its children, each child followed by its
// own subtree. Without `includeInactive`, an inactive child is skipped with everything below it
// (the object itself always counts).
template <class T>
std::vector<Handle<T>> ComponentsInChildren(const GameObject& object, bool includeInactive) {
  std::vector<Handle<T>> found = object.GetComponents<T>();
  for (const auto& child : object.Children()) {
    if (!child || (!includeInactive && !child->ActiveSelf())) continue;
    auto below = ComponentsInChildren<T>(*child, includeInactive);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

}  // namespace zt::platform
