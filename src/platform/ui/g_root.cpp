/*
 * Keeps the single root and works out its size on each call from the current screen and the
 * scaler's settings, so no stored size can go stale. A new design resolution or match mode
 * therefore shows in the next call of width or height.
 */
#include "platform/ui/g_root.hpp"

#include <string>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/screen.hpp"

namespace zt::platform {

// Made at the first call and kept until the program ends.
GRoot& GRoot::inst() {
  static GRoot root;
  return root;
}

void GRoot::SetContentScaleFactor(int designResolutionX, int designResolutionY, ScreenMatchMode mode) {
  Trace().Record("ui", "GRoot.SetContentScaleFactor",
                 std::to_string(designResolutionX) + "x" + std::to_string(designResolutionY) + " " +
                     std::string(ScreenMatchModeName(mode)));
  scaler_.designResolutionX = designResolutionX;
  scaler_.designResolutionY = designResolutionY;
  scaler_.screenMatchMode = mode;
}

float GRoot::ContentScaleFactor() const {
  return scaler_.ScaleFactor(Screen::Width(), Screen::Height());
}

void GRoot::PrintAllChildInfo() {
  const auto children = this->children();
  for (const auto& child : children) {
    Handle<GameObject> object = child->displayObject().gameObject();
    // A child without a live engine object is logged under its own name.
    const std::string name = object ? object->Name() : child->name();
    Console().Log("PrintAllChildInfo======  gameObjectName  " + name + "  sortingOrder " +
                  std::to_string(child->sortingOrder()) + "  visible " +
                  (child->visible() ? "true" : "false"));
  }
}

float GRoot::width() const {
  // With a screen 1920 pixels wide and a factor of 1.5 the root is 1280 units wide.
  return static_cast<float>(Screen::Width()) / ContentScaleFactor();
}

float GRoot::height() const {
  return static_cast<float>(Screen::Height()) / ContentScaleFactor();
}

}  // namespace zt::platform
