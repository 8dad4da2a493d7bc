#pragma once
// The window settings page: size and scale of the debugger, stored one frame after they change.
#include "debuglib/scrollable_debugger_window_base.hpp"
#include "platform/engine/object.hpp"

namespace zt::debuglib {

class DebuggerComponent;

class SettingsWindow : public ScrollableDebuggerWindowBase {
 public:
  // Takes the component from the first argument, reads the stored layout and applies it.
  void Initialize(const DebuggerWindowArgs& args) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 protected:
  void OnDrawScrollableWindow() override;

 private:
  struct Setting;
  static const Setting kSettings[];

  // A "-", slider, "+" row; answers the limited value.
  static float SliderRow(const char* title, float value, float step, float low, float high);

  platform::Handle<DebuggerComponent> m_DebuggerComponent;
  float m_LastIconX = 0;
  float m_LastIconY = 0;
  float m_LastWindowX = 0;
  float m_LastWindowY = 0;
  float m_LastWindowWidth = 0;
  float m_LastWindowHeight = 0;
  float m_LastWindowScale = 0;
};

}  // namespace zt::debuglib
