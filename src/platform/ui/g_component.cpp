/*
 * Keeps a component's children in ascending sorting order and mirrors each change into the display
 * tree, where a child gets the same index. ConstructFromResource runs the virtual
 * ConstructFromDescription, which makes the children with MakeChild and adds them through AddChild
 * like any caller, then tells the extension. On disposal OnDispose disposes the children and
 * AfterDispose tells the extension. SortedRange only counts, so insertion relies on children_
 * being sorted already.
 */
#include "platform/ui/g_component.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/ui/g_button.hpp"
#include "platform/ui/g_graph.hpp"
#include "platform/ui/g_image.hpp"
#include "platform/ui/g_loader.hpp"
#include "platform/ui/g_rich_text_field.hpp"
#include "platform/ui/g_text_field.hpp"
#include "platform/ui/g_text_input.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"

namespace zt::platform {

void GComponent::CheckAddable(const std::shared_ptr<GObject>& child) const {
  if (!child) throw std::invalid_argument(TypeName() + ".AddChild: the child is null");
  if (child->isDisposed()) throw std::invalid_argument(TypeName() + ".AddChild: the child is disposed");
  // The walk starts at this component itself, so adding it to itself is refused as well as adding
  // a parent further up; either would make the tree a cycle.
  for (const GComponent* c = this; c; c = c->parent())
    if (c == child.get())
      throw std::invalid_argument(TypeName() + ".AddChild: a component cannot hold itself or an ancestor");
}

void GComponent::AddChild(std::shared_ptr<GObject> child) {
  CheckAddable(child);
  // Taken out first so that numChildren() is a valid index: with three children, re-adding one
  // would otherwise ask for index 3 where AddChildAt allows 0..2.
  if (child->parent() == this) RemoveChild(child.get());
  AddChildAt(std::move(child), numChildren());
}

void GComponent::AddChildAt(std::shared_ptr<GObject> child, int index) {
  CheckAddable(child);
  // A child of this component is counted out first, and stays where it is when the index is refused.
  const bool here = child->parent() == this;
  const int places = numChildren() - (here ? 1 : 0);
  if (index < 0 || index > places)
    throw std::out_of_range(TypeName() + ".AddChildAt: index " + std::to_string(index) + " outside 0.." +
                            std::to_string(places));
  // The `child` parameter holds its own reference, so leaving the old parent cannot destroy the
  // object.
  child->RemoveFromParent();
  child->parent_ = this;
  GObject& added = *child;
  // The index is pulled into the places its order allows: with orders 0, 0, 5, a child of order 0
  // asked for at index 3 lands at 2, before the 5.
  const int at =
      std::clamp(index, SortedRange(added.sortingOrder()).first, SortedRange(added.sortingOrder()).second);
  children_.insert(children_.begin() + at, std::move(child));
  added.displayObject().SetParent(&displayObject(), at);
}

// With orders 0, 0, 5 the answer is {0, 2} for order 0, {2, 2} for order 3 and {2, 3} for order 5.
std::pair<int, int> GComponent::SortedRange(int order) const {
  int below = 0, upTo = 0;
  for (const auto& child : children_) {
    if (child->sortingOrder() < order) ++below;
    if (child->sortingOrder() <= order) ++upTo;
  }
  return {below, upTo};
}

void GComponent::ChildSortingOrderChanged(GObject& child) {
  const int index = GetChildIndex(&child);
  if (index < 0) return;
  // It goes last among the children of its new order.
  std::shared_ptr<GObject> moved = children_[static_cast<std::size_t>(index)];
  // Erased before the range is counted, as its new order would count itself and the list would not
  // be sorted. When the first of 0, 0, 5 changes to 5, the rest is 0, 5 and it goes in at 2.
  children_.erase(children_.begin() + index);
  const int at = SortedRange(child.sortingOrder()).second;
  children_.insert(children_.begin() + at, std::move(moved));
  child.displayObject().SetParent(&displayObject(), at);
}

void GComponent::OnExtendClose() {
  // A child's hook may change the children: visit the ones there when the close began.
  const std::vector<std::shared_ptr<GObject>> children = children_;
  for (const auto& child : children) child->OnExtendClose();
  // The local copy keeps the extension alive through the call even if the callback replaces it
  // with SetExtension.
  if (auto extension = extension_) extension->Closed(*this);
}

void GComponent::AfterDispose() {
  if (auto extension = extension_) extension->Disposed(*this);
}

GComponent::~GComponent() {
  // Children someone else still holds must not point at this component once it is gone.
  for (auto& child : children_) child->parent_ = nullptr;
}

void GComponent::RemoveChild(GObject* child, bool dispose) {
  const int index = GetChildIndex(child);
  if (index < 0) return;
  // This reference keeps the child alive after the erase, through the detaching and the optional
  // disposal.
  std::shared_ptr<GObject> removed = children_[static_cast<std::size_t>(index)];
  children_.erase(children_.begin() + index);
  removed->parent_ = nullptr;
  removed->displayObject().SetParent(nullptr);
  if (dispose) removed->Dispose();
}

void GComponent::RemoveChildren(bool dispose) {
  std::vector<std::shared_ptr<GObject>> removed;
  // The list is emptied before any disposal runs, so a hook sees no children here, and one that
  // adds or removes some does not disturb this loop.
  removed.swap(children_);
  // Every child goes even when one's disposal fails (a script's hook); the first failure is raised.
  std::exception_ptr failure;
  for (auto& child : removed) {
    child->parent_ = nullptr;
    child->displayObject().SetParent(nullptr);
    if (!dispose) continue;
    try {
      child->Dispose();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

std::shared_ptr<GObject> GComponent::GetChildAt(int index) const {
  if (index < 0 || index >= numChildren())
    throw std::out_of_range(TypeName() + " has no child " + std::to_string(index) + " (it has " +
                            std::to_string(numChildren()) + ")");
  return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<GObject> GComponent::GetChild(std::string_view name) const {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c->name() == name; });
  return it == children_.end() ? nullptr : *it;
}

int GComponent::GetChildIndex(const GObject* child) const {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

std::shared_ptr<Controller> GComponent::GetControllerAt(int index) const {
  if (index < 0 || index >= static_cast<int>(controllers_.size()))
    throw std::out_of_range(TypeName() + " has no controller " + std::to_string(index) + " (it has " +
                            std::to_string(controllers_.size()) + ")");
  return controllers_[static_cast<std::size_t>(index)];
}

std::shared_ptr<Controller> GComponent::GetController(std::string_view name) const {
  auto it = std::find_if(controllers_.begin(), controllers_.end(),
                         [&](const auto& c) { return c->name() == name; });
  return it == controllers_.end() ? nullptr : *it;
}

std::shared_ptr<Transition> GComponent::GetTransition(std::string_view name) const {
  auto it = std::find_if(transitions_.begin(), transitions_.end(),
                         [&](const auto& t) { return t->name() == name; });
  return it == transitions_.end() ? nullptr : *it;
}

void GComponent::ConstructFromResource(const PackageItem& item) {
  // The URL doubles as the built mark. It is set before the children are made, so a construction
  // that throws part way cannot be run again on the same object.
  if (!resourceURL().empty()) throw std::logic_error(TypeName() + " is already built from " + resourceURL());
  SetResourceURL(item.URL());
  SetName(item.description->name);
  SetSize(item.description->width, item.description->height);
  // Name and size are already set here, so an override can read or change them; the extension is
  // told only after the most derived override has returned.
  ConstructFromDescription(item);
  if (auto extension = extension_) extension->Constructed(*this);
}

namespace {

std::shared_ptr<GObject> MakeChild(const PackageItem& item, const ChildDescription& child) {
  switch (child.kind) {
    case ChildKind::Image:
      return std::make_shared<GImage>();
    case ChildKind::Graph:
      return std::make_shared<GGraph>();
    case ChildKind::Text: {
      auto text = std::make_shared<GTextField>();
      text->SetText(child.text);
      return text;
    }
    case ChildKind::RichText: {
      auto rich = std::make_shared<GRichTextField>();
      rich->SetText(child.text);
      return rich;
    }
    case ChildKind::Input: {
      auto input = std::make_shared<GTextInput>();
      input->SetText(child.text);
      return input;
    }
    case ChildKind::Loader: {
      std::shared_ptr<GLoader> loader = UIObjectFactory::NewLoader();
      loader->SetUrl(child.url);
      return loader;
    }
    case ChildKind::Instance: {
      auto component = item.owner->CreateObjectOfItem(child.src);
      // A title in the description applies only to instances that turn out to be buttons; for
      // other classes it is ignored.
      if (child.title) {
        if (auto button = std::dynamic_pointer_cast<GButton>(component)) button->SetTitle(*child.title);
      }
      return component;
    }
  }
  return nullptr;
}

}  // namespace

void GComponent::ConstructFromDescription(const PackageItem& item) {
  const ItemDescription& d = *item.description;
  for (const auto& c : d.controllers) controllers_.push_back(std::make_shared<Controller>(c.name, c.pages));
  for (const auto& c : d.children) {
    std::shared_ptr<GObject> child = MakeChild(item, c);
    child->SetName(c.name);
    child->SetXY(c.x.value_or(0), c.y.value_or(0));
    // A missing width or height keeps the child's own: an instance built as 200 by 80 with only a
    // width of 120 given becomes 120 by 80.
    child->SetSize(c.width.value_or(child->width()), c.height.value_or(child->height()));
    child->SetVisible(c.visible);
    AddChild(std::move(child));
  }
  for (const auto& name : d.transitions) transitions_.push_back(std::make_shared<Transition>(name));
}

void GComponent::OnDispose() {
  // The extension stays set here because AfterDispose still needs it.
  RemoveChildren(true);
  controllers_.clear();
  transitions_.clear();
}

}  // namespace zt::platform
