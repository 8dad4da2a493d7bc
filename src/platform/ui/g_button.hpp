#pragma once
// A button: a component with a title and click handlers. Its title is the text of its child named
// "title" when the design has one. Clicking a disabled, hidden or disposed button does nothing,
// as no finger could press it.
#include <string>

#include "platform/ui/event_listener.hpp"
#include "platform/ui/g_component.hpp"

namespace zt::platform {

class GTextField;

class GButton : public GComponent {
 public:
  static constexpr const char* kTypeName = "GButton";
  std::string TypeName() const override { return kTypeName; }

  std::string title() const;
  void SetTitle(std::string title);

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  EventListener onClick;

  // A click as a player would make it: runs the handlers and answers true, or does nothing and
  // answers false when the button cannot be pressed. Recorded in the call trace with the title.
  bool Click();

 protected:
  void ConstructFromDescription(const PackageItem& item) override;
  void OnDispose() override;

 private:
  std::shared_ptr<GTextField> titleField_;
  std::string title_;
  bool enabled_ = true;
};

}  // namespace zt::platform
