#pragma once
// A component: a display object with ordered children, controllers and transitions, usually
// built from a package item. Subclasses made for an item (generated views, buttons, progress bars)
// override ConstructFromDescription: they run the base step, which makes the children from the
// item, and then bind their members by child or controller index.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controller.hpp"
#include "platform/ui/g_object.hpp"
#include "platform/ui/object_cast.hpp"
#include "platform/ui/package_item.hpp"
#include "platform/ui/transition.hpp"

namespace zt::platform {

class GComponent : public GObject {
 public:
  static constexpr const char* kTypeName = "GComponent";
  std::string TypeName() const override { return kTypeName; }
  ~GComponent() override;

  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<std::shared_ptr<GObject>>& children() const { return children_; }

  // Adds at the end (AddChildAt: before `index`, 0..numChildren), taking the child from its old
  // parent. std::invalid_argument for null, disposed objects and this component or one of its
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

  // Builds this component from the item: its URL, name and size, then ConstructFromDescription.
  // Used by the package when it creates an object; a component is built once.
  void ConstructFromResource(const PackageItem& item);

 protected:
  // The base step: the item's controllers, children (instances of other items are created through
  // their package, so registered classes apply) and transitions, in description order.
  virtual void ConstructFromDescription(const PackageItem& item);
  void OnDispose() override;

 private:
  void CheckAddable(const std::shared_ptr<GObject>& child) const;

  std::vector<std::shared_ptr<GObject>> children_;
  std::vector<std::shared_ptr<Controller>> controllers_;
  std::vector<std::shared_ptr<Transition>> transitions_;
};

}  // namespace zt::platform
