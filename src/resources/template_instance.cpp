#include "resources/template_instance.hpp"

#include "platform/scene/euler.hpp"
#include "platform/scene/sprite_renderer.hpp"

namespace zt::resources {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::TemplateNode;

void AddComponents(GameObject& object, const TemplateNode& node) {
  for (const auto& component : node.components) {
    if (component.type != "SpriteRenderer") continue;
    auto renderer = object.AddComponent<platform::SpriteRenderer>();
    const auto& fields = component.fields;
    auto& settings = renderer->Settings();
    settings.sortingOrder = fields.value("sortingOrder", 0);
    settings.flipX = fields.value("flipX", false);
    settings.flipY = fields.value("flipY", false);
  }
}

Handle<GameObject> Build(const TemplateNode& node, std::string name, Handle<GameObject> parent) {
  auto object = GameObject::Create(std::move(name), parent);
  object->SetLayer(node.layer);
  auto& transform = object->GetTransform();
  transform.localPosition = {node.position[0], node.position[1], node.position[2]};
  transform.localRotation = platform::EulerRotation({node.rotation[0], node.rotation[1], node.rotation[2]});
  transform.localScale = {node.scale[0], node.scale[1], node.scale[2]};
  AddComponents(*object, node);
  for (const auto& child : node.children) Build(child, child.name, object);
  // Deactivated last, so children are created below an object that already has them all.
  if (!node.active) object->SetActive(false);
  return object;
}

}  // namespace

Handle<GameObject> InstantiateTemplate(const TemplateNode& root) {
  return Build(root, root.name + "(Clone)", {});
}

}  // namespace zt::resources
