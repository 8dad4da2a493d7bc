/*
 * Turns a template's node tree into live scene objects in two passes. The first creates the
 * objects depth first and attaches their components asleep, noting each in a list; the second
 * wakes that list in order. The first object created is remembered, so a failure during the first
 * pass can remove the whole partial tree with one call before the exception travels on.
 */
#include "resources/template_instance.hpp"

#include <set>
#include <vector>

#include "logging/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/scene/euler.hpp"
#include "resources/errors.hpp"

namespace zt::resources {
namespace {

using platform::Component;
using platform::GameObject;
using platform::Handle;
using platform::TemplateNode;

// Serves one instantiation. It keeps references to the template name and the asset lookup, so both
// must outlive it.
class TreeBuilder {
 public:
  TreeBuilder(const std::string& templateName, const platform::AssetLookup& assets)
      : templateName_(templateName), assets_(assets) {}

  Handle<GameObject> Build(const TemplateNode& node, std::string name, Handle<GameObject> parent) {
    auto object = GameObject::Create(std::move(name), parent);
    // Set before any component is built, so Discard already has the root when the very first
    // component throws.
    if (!root_) root_ = object;
    object->SetLayer(node.layer);
    auto& transform = object->GetTransform();
    transform.localPosition = {node.position[0], node.position[1], node.position[2]};
    transform.localRotation = platform::EulerRotation({node.rotation[0], node.rotation[1], node.rotation[2]});
    transform.localScale = {node.scale[0], node.scale[1], node.scale[2]};
    object->SetActive(node.active);
    AddComponents(*object, node);
    // The object's own components are listed before its children's. For A with children B and C,
    // and D below B, the wake order is A, B, D, C.
    for (const auto& child : node.children) Build(child, child.name, object);
    return object;
  }

  // Awake and OnEnable, object by object in hierarchy order, each object's in the order added.
  void Wake() {
    // Script code run by an earlier Awake may destroy objects or components further down the list,
    // so both handles are tested just before use.
    for (auto& [object, component] : asleep_)
      if (object && component) object->Wake(*component);
  }

  // What was built so far, gone at once.
  void Discard() {
    if (root_) platform::DestroyImmediate(root_);
  }

 private:
  void AddComponents(GameObject& object, const TemplateNode& node) {
    for (const auto& data : node.components) {
      const auto* builder = platform::ComponentBuilders::Shared().Find(data.type);
      if (!builder) {
        // insert reports true only for a type not seen before, so a type used on ten objects warns
        // once per instantiation.
        if (unknown_.insert(data.type).second)
          logging::Log::Warning(
              "The object template {0} has components of type {1}, which cannot be built; "
              "they are left out",
              templateName_, data.type);
        continue;
      }
      std::unique_ptr<Component> component;
      try {
        component = (*builder)(platform::ComponentFields(data.fields, assets_));
      } catch (const platform::FieldKindError& e) {
        throw ResourceError("The object template " + templateName_ + ", object " + object.Path() + ", " +
                            data.type + "." + e.what());
      }
      // The false keeps the component from waking on being added; Wake does that later from this
      // list.
      asleep_.emplace_back(platform::HandleOf(object), object.AddComponent(std::move(component), false));
    }
  }

  const std::string& templateName_;
  const platform::AssetLookup& assets_;
  Handle<GameObject> root_;
  std::set<std::string> unknown_;
  std::vector<std::pair<Handle<GameObject>, Handle<Component>>> asleep_;
};

}  // namespace

Handle<GameObject> InstantiateTemplate(const TemplateNode& root, const std::string& templateName,
                                       const platform::AssetLookup& assets) {
  TreeBuilder builder(templateName, assets);
  Handle<GameObject> instance;
  try {
    // Only the root gets the "(Clone)" suffix; children keep their template names. The empty
    // parent handle puts the root at the top of the scene.
    instance = builder.Build(root, root.name + "(Clone)", {});
  } catch (...) {
    builder.Discard();
    throw;
  }
  // Outside the try block: Discard covers the build only, not what waking components throw.
  builder.Wake();
  return instance;
}

}  // namespace zt::resources
