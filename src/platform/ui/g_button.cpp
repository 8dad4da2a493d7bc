#include "platform/ui/g_button.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/ui/g_text_field.hpp"

namespace zt::platform {

std::string GButton::title() const {
  return titleField_ ? titleField_->text() : title_;
}

void GButton::SetTitle(std::string title) {
  if (titleField_) titleField_->SetText(title);
  title_ = std::move(title);
}

bool GButton::Click() {
  Trace().Record("ui", "GButton.Click", title());
  if (!enabled_ || !visible() || isDisposed()) return false;
  // A handler may dispose this button's dialog: stay alive until the handlers are done.
  std::shared_ptr<GObject> self = weak_from_this().lock();
  onClick.Call();
  return true;
}

void GButton::ConstructFromDescription(const PackageItem& item) {
  GComponent::ConstructFromDescription(item);
  // A "title" child that is not a text field is a design choice, not a title.
  titleField_ = std::dynamic_pointer_cast<GTextField>(GetChild("title"));
  if (titleField_) title_ = titleField_->text();
}

void GButton::OnDispose() {
  onClick.Clear();  // handlers often hold the dialog that holds this button
  GComponent::OnDispose();
}

}  // namespace zt::platform
