/*
 * Setters store a value in the object before handing it to the display object, so the getters
 * answer from the object's own fields. A new sorting order and a removal also go to the parent
 * component. Disposal has a fixed order: leave the parent, run the subclass's release, let the
 * display object go, then run the last hook.
 */
#include "platform/ui/g_object.hpp"

#include <exception>

#include "platform/ui/g_component.hpp"
#include "platform/ui/g_root.hpp"

namespace zt::platform {

void GObject::SetName(std::string name) {
  // UpdateName gets no argument, so the new name has to be stored before the call.
  name_ = std::move(name);
  displayObject_.UpdateName();
}

void GObject::SetVisible(bool visible) {
  visible_ = visible;
  displayObject_.SetVisible(visible);
}

void GObject::SetTouchable(bool touchable) {
  touchable_ = touchable;
  displayObject_.SetTouchable(touchable);
}

void GObject::SetXY(float x, float y) {
  x_ = x;
  y_ = y;
  displayObject_.SetPosition(x, y);
}

void GObject::SetSize(float width, float height) {
  width_ = width;
  height_ = height;
  displayObject_.SetSize(width, height);
}

void GObject::SetScale(float x, float y) {
  scaleX_ = x;
  scaleY_ = y;
  displayObject_.SetScale(x, y);
}

void GObject::SetRotation(float degrees) {
  rotation_ = degrees;
  displayObject_.SetRotation(degrees);
}

void GObject::SetPivot(float x, float y) {
  pivotX_ = x;
  pivotY_ = y;
  displayObject_.SetPivot(x, y);
}

void GObject::SetSortingOrder(int order) {
  // An unchanged order stops here, so the parent is told only of real changes.
  if (sortingOrder_ == order) return;
  sortingOrder_ = order;
  displayObject_.SetRenderingOrder(order);
  if (parent_) parent_->ChildSortingOrderChanged(*this);
}

void GObject::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(this);
}

void GObject::MakeFullScreen() {
  // The root's size is read once; a later change of screen or scale factor does not resize this
  // object.
  const GRoot& root = GRoot::inst();
  SetXY(0, 0);
  SetSize(root.width(), root.height());
}

void GObject::Dispose() {
  if (disposed_) return;
  // Set before any hook runs, so a hook that disposes the object again returns at once.
  disposed_ = true;
  // The parent may hold the last reference: keep the object alive until the disposal is done.
  std::shared_ptr<GObject> self = weak_from_this().lock();
  RemoveFromParent();
  // A failing step (a script's hook) still lets the engine object go; the first failure is raised.
  std::exception_ptr failure;
  try {
    OnDispose();
  } catch (...) {
    failure = std::current_exception();
  }
  displayObject_.Dispose();
  try {
    AfterDispose();
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zt::platform
