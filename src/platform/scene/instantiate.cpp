#include "platform/scene/instantiate.hpp"

#include <utility>
#include <vector>

#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

namespace {

// The original's tree in depth-first order, each node with the index of its parent in the list
// (unused for the root), taken before anything is created: a copy placed inside the tree it copies
// is not part of what it copies.
struct TreeNode {
  const GameObject* object;
  std::size_t parent;
};

void CollectTree(const GameObject& object, std::size_t parent, std::vector<TreeNode>& nodes) {
  const std::size_t at = nodes.size();
  nodes.push_back({&object, parent});
  for (const auto& child : object.Children())
    if (child) CollectTree(*child, at, nodes);
}

}  // namespace

Handle<GameObject> Instantiate(const GameObject& original, Handle<GameObject> parent) {
  if (!original.IsAlive()) throw DeadHandleError("Instantiate of a destroyed object");
  if (!parent.Empty() && !parent) throw DeadHandleError("Instantiate below a destroyed object");
  // The tree first, then the components, so that each component wakes inside its finished
  // hierarchy; active flags last, as the copy is complete only then.
  std::vector<TreeNode> nodes;
  CollectTree(original, 0, nodes);
  std::vector<Handle<GameObject>> copies;
  for (const auto& [from, at] : nodes) {
    const bool isRoot = copies.empty();
    auto copy =
        GameObject::Create(isRoot ? from->Name() + "(Clone)" : from->Name(), isRoot ? parent : copies[at]);
    copy->GetTransform() = from->GetTransform();
    copy->SetLayer(from->Layer());
    copy->isStatic = from->isStatic;
    // The copy wakes inactive, so components see OnEnable only once the whole copy is there.
    if (isRoot) copy->SetActive(false);
    copies.push_back(std::move(copy));
  }
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (const auto& component : nodes[i].object->Components())
      if (auto* copyable = dynamic_cast<const CopyableComponent*>(component.Get()))
        copyable->CopyTo(*copies[i]);
  for (std::size_t i = nodes.size(); i-- > 0;) copies[i]->SetActive(nodes[i].object->ActiveSelf());
  return copies.front();
}

}  // namespace zt::platform
