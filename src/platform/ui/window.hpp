#pragma once
// A window: a component with a content pane that is shown on the root above everything else and
// hidden again. Windows are shared objects (made with std::make_shared).
#include <memory>
#include <string>

#include "platform/ui/g_component.hpp"

namespace zt::platform {

class Window : public GComponent {
 public:
  static constexpr const char* kTypeName = "Window";
  std::string TypeName() const override { return kTypeName; }

  const std::shared_ptr<GComponent>& contentPane() const { return contentPane_; }
  // The pane becomes the window's only child and gives the window its size; null removes it.
  void SetContentPane(std::shared_ptr<GComponent> pane);

  // Adds the window to the root on top of the others (again on top when it is already shown),
  // initialises it the first time (OnInit), then DoShowAnimation. std::logic_error for a disposed
  // window or one that is not a shared object, before anything runs. A failing OnInit takes the
  // window off the root again and raises; the next show tries again. Recorded in the trace.
  void Show();
  // DoHideAnimation; nothing when it is not shown. Recorded in the trace.
  void Hide();
  // Removes it from the root, then OnHide.
  void HideImmediately();
  bool isShowing() const;
  bool inited() const { return inited_; }

 protected:
  virtual void OnInit() {}
  virtual void DoShowAnimation() { OnShown(); }
  virtual void OnShown() {}
  virtual void DoHideAnimation() { HideImmediately(); }
  virtual void OnHide() {}
  void OnDispose() override;

 private:
  std::shared_ptr<GComponent> contentPane_;
  bool inited_ = false;
};

}  // namespace zt::platform
