/*
 * Puts a window on the shared root and takes it off again, with virtual steps for subclasses in
 * between. Being shown is not stored but read from the parent, so a window removed from the root
 * by other means counts as hidden too.
 */
#include "platform/ui/window.hpp"

#include <stdexcept>

#include "platform/core/call_trace.hpp"
#include "platform/ui/g_root.hpp"

namespace zt::platform {

void Window::SetContentPane(std::shared_ptr<GComponent> pane) {
  if (contentPane_) RemoveChild(contentPane_.get());
  contentPane_ = std::move(pane);
  if (!contentPane_) return;
  AddChild(contentPane_);
  SetSize(contentPane_->width(), contentPane_->height());
}

void Window::Show() {
  Trace().Record("ui", "Window.Show", name());
  if (isDisposed()) throw std::logic_error("Window.Show: the window " + name() + " is disposed");
  std::shared_ptr<GObject> self = weak_from_this().lock();
  if (!self) throw std::logic_error("Window.Show: the window is not a shared object");
  GRoot::inst().AddChild(std::move(self));
  if (!inited_) {
    try {
      OnInit();
    } catch (...) {
      // inited_ is still false here, which is what lets the next show run OnInit again.
      GRoot::inst().RemoveChild(this);
      throw;
    }
    inited_ = true;
  }
  DoShowAnimation();
}

void Window::Hide() {
  if (!isShowing()) return;
  Trace().Record("ui", "Window.Hide", name());
  DoHideAnimation();
}

void Window::HideImmediately() {
  if (!isShowing()) return;
  GRoot::inst().RemoveChild(this);
  OnHide();
}

bool Window::isShowing() const {
  return parent() == &GRoot::inst();
}

void Window::OnDispose() {
  // Lets go of this window's own reference to the pane before the base class's disposal runs.
  contentPane_.reset();
  GComponent::OnDispose();
}

}  // namespace zt::platform
