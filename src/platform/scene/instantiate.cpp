#include "platform/scene/instantiate.hpp"

#include <utility>
#include <vector>

#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

namespace {

struct CopyPair {
  const GameObject* from;
  GameObject* to;
};

Handle<GameObject> CopyTree(const GameObject& from, std::string name, Handle<GameObject> parent,
                            std::vector<CopyPair>& copies) {
  auto copy = GameObject::Create(std::move(name), std::move(parent));
  copy->GetTransform() = from.GetTransform();
  copies.push_back({&from, copy.Get()});
  for (const auto& child : from.Children())
    if (child) CopyTree(*child, child->Name(), copy, copies);
  return copy;
}

}  // namespace

Handle<GameObject> Instantiate(const GameObject& original, Handle<GameObject> parent) {
  if (!original.IsAlive()) throw DeadHandleError("Instantiate of a destroyed object");
  if (!parent.Empty() && !parent) throw DeadHandleError("Instantiate below a destroyed object");
  // The tree first, then the components, so that each component wakes inside its finished
  // hierarchy; active flags last, as the copy is complete only then.
  std::vector<CopyPair> copies;
  auto root = CopyTree(original, original.Name() + "(Clone)", std::move(parent), copies);
  for (const auto& [from, to] : copies)
    for (const auto& component : from->Components())
      if (auto* copyable = dynamic_cast<const CopyableComponent*>(component.Get())) copyable->CopyTo(*to);
  for (const auto& [from, to] : copies) to->SetActive(from->ActiveSelf());
  return root;
}

}  // namespace zt::platform
