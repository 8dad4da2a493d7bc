#pragma once
// A component: a display object with ordered children, controllers and transitions, usually
// built from a package item. Subclasses made for an item (generated views, buttons, progress bars)
// override ConstructFromDescription: they run the base step, which makes the children from the
// item, and then bind their members by child or controller index.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/controller.hpp"
#include "platform/ui/g_object.hpp"
#include "platform/ui/object_cast.hpp"
#include "platform/ui/package_item.hpp"
#include "platform/ui/transition.hpp"

namespace zt::platform {

class GComponent;

// What a layer above adds to a component (scripts' peers): told when the component's
// construction from a package item ends, at each recursive close, and after its disposal
// released the children.
class ComponentExtension {
 public:
  virtual ~ComponentExtension() = default;
  virtual void Constructed(GComponent& component) = 0;
  virtual void Closed(GComponent& component) = 0;
  virtual void Disposed(GComponent& component) = 0;
};

class GComponent : public GObject {
 public:
  static constexpr const char* kTypeName = "GComponent";
  std::string TypeName() const override { return kTypeName; }
  ~GComponent() override;

  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<std::shared_ptr<GObject>>& children() const { return children_; }

  // Adds at the end (AddChildAt: before `index`, 0..numChildren), taking the child from its old
  // parent; children stay ordered by sorting order, so the index is moved into the place of the
  // child's order. std::invalid_argument for null, disposed objects and this component or one of its
  // ancestors; std::out_of_range for a bad index.
  void AddChild(std::shared_ptr<GObject> child);
  void AddChildAt(std::shared_ptr<GObject> child, int index);
  // Does nothing when `child` is not a child of this component.
  void RemoveChild(GObject* child, bool dispose = false);
  void RemoveChildren(bool dispose = false);

  // std::out_of_range naming the component for a bad index.
  std::shared_ptr<GObject> GetChildAt(int index) const;
  // The child as T; InvalidCastError when it is another class.
  template <class T>
  std::shared_ptr<T> GetChildAt(int index) const {
    return CastObject<T>(GetChildAt(index), TypeName() + " child " + std::to_string(index));
  }
  // The first child of that name, or null.
  std::shared_ptr<GObject> GetChild(std::string_view name) const;
  int GetChildIndex(const GObject* child) const;  // -1 when not a child

  const std::vector<std::shared_ptr<Controller>>& controllers() const { return controllers_; }
  // std::out_of_range for a bad index.
  std::shared_ptr<Controller> GetControllerAt(int index) const;
  // Null when there is none of that name.
  std::shared_ptr<Controller> GetController(std::string_view name) const;
  std::shared_ptr<Transition> GetTransition(std::string_view name) const;

  // Builds this component from the item: its URL, name and size, then ConstructFromDescription,
  // then tells the extension. Used by the package when it creates an object; built once.
  void ConstructFromResource(const PackageItem& item);

  // The one extension slot (null: none).
  const std::shared_ptr<ComponentExtension>& extension() const { return extension_; }
  void SetExtension(std::shared_ptr<ComponentExtension> extension) { extension_ = std::move(extension); }

  // Each direct child in order, then the extension.
  void OnExtendClose() override;

  // Keeps the children ordered after `child` changed its sorting order.
  void ChildSortingOrderChanged(GObject& child);

 protected:
  // The base step: the item's controllers, children (instances of other items are created through
  // their package, so registered classes apply) and transitions, in description order.
  virtual void ConstructFromDescription(const PackageItem& item);
  void OnDispose() override;
  void AfterDispose() override;

 private:
  void CheckAddable(const std::shared_ptr<GObject>& child) const;
  // The places a child of that sorting order may take: [after every lower order, after every
  // equal one].
  std::pair<int, int> SortedRange(int order) const;

  std::vector<std::shared_ptr<GObject>> children_;
  std::vector<std::shared_ptr<Controller>> controllers_;
  std::vector<std::shared_ptr<Transition>> transitions_;
  std::shared_ptr<ComponentExtension> extension_;
};

}  // namespace zt::platform
