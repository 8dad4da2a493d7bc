#include "platform/ui/g_object.hpp"

#include "platform/ui/g_component.hpp"
#include "platform/ui/g_root.hpp"

namespace zt::platform {

void GObject::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(this);
}

void GObject::MakeFullScreen() {
  const GRoot& root = GRoot::inst();
  SetXY(0, 0);
  SetSize(root.width(), root.height());
}

void GObject::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // The parent may hold the last reference: keep the object alive until the disposal is done.
  std::shared_ptr<GObject> self = weak_from_this().lock();
  RemoveFromParent();
  OnDispose();
}

}  // namespace zt::platform
