#include "debuglib/settings_window.hpp"

#include <algorithm>

#include "debuglib/debugger_component.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/engine/screen.hpp"
#include "platform/imgui/gui.hpp"

namespace zt::debuglib {

using platform::imgui::Gui;
using platform::imgui::Height;
using platform::imgui::Width;

namespace {

std::string SettingKey(const char* key) {
  return platform::Application::ProductName() + "_" + key;
}

}  // namespace

// A stored layout value: its key, the component's current value and its last stored twin.
struct SettingsWindow::Setting {
  const char* key;
  float (*current)(const DebuggerComponent&);
  float SettingsWindow::*last;
  float (*fallback)();
};

const SettingsWindow::Setting SettingsWindow::kSettings[] = {
    {"Debugger.Icon.X", [](const DebuggerComponent& c) { return c.IconRect().x; },
     &SettingsWindow::m_LastIconX, [] { return DebuggerComponent::DefaultIconRect.x; }},
    {"Debugger.Icon.Y", [](const DebuggerComponent& c) { return c.IconRect().y; },
     &SettingsWindow::m_LastIconY, [] { return DebuggerComponent::DefaultIconRect.y; }},
    {"Debugger.Window.X", [](const DebuggerComponent& c) { return c.WindowRect().x; },
     &SettingsWindow::m_LastWindowX, [] { return DebuggerComponent::DefaultWindowRect.x; }},
    {"Debugger.Window.Y", [](const DebuggerComponent& c) { return c.WindowRect().y; },
     &SettingsWindow::m_LastWindowY, [] { return DebuggerComponent::DefaultWindowRect.y; }},
    {"Debugger.Window.Width", [](const DebuggerComponent& c) { return c.WindowRect().width; },
     &SettingsWindow::m_LastWindowWidth, [] { return DebuggerComponent::DefaultWindowRect.width; }},
    {"Debugger.Window.Height", [](const DebuggerComponent& c) { return c.WindowRect().height; },
     &SettingsWindow::m_LastWindowHeight, [] { return DebuggerComponent::DefaultWindowRect.height; }},
    {"Debugger.Window.Scale", [](const DebuggerComponent& c) { return c.WindowScale(); },
     &SettingsWindow::m_LastWindowScale, [] { return DebuggerComponent::DefaultWindowScale(); }},
};

void SettingsWindow::Initialize(const DebuggerWindowArgs& args) {
  if (args.empty()) return;
  const auto* component = std::any_cast<platform::Handle<DebuggerComponent>>(&args.front());
  if (component == nullptr || !*component) return;
  m_DebuggerComponent = *component;
  for (const Setting& setting : kSettings)
    this->*setting.last = platform::PlayerPrefs::GetFloat(SettingKey(setting.key), setting.fallback());
  m_DebuggerComponent->IconRect({m_LastIconX, m_LastIconY, DebuggerComponent::DefaultIconRect.width,
                                 DebuggerComponent::DefaultIconRect.height});
  m_DebuggerComponent->WindowRect({m_LastWindowX, m_LastWindowY, m_LastWindowWidth, m_LastWindowHeight});
  m_DebuggerComponent->WindowScale(m_LastWindowScale);
}

void SettingsWindow::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  if (!m_DebuggerComponent) return;
  for (const Setting& setting : kSettings) {
    const float current = setting.current(*m_DebuggerComponent);
    if (current == this->*setting.last) continue;
    this->*setting.last = current;
    platform::PlayerPrefs::SetFloat(SettingKey(setting.key), current);
  }
}

float SettingsWindow::SliderRow(const char* title, float value, float step, float low, float high) {
  Gui::BeginHorizontal();
  Gui::Label(title, {Width(60)});
  if (Gui::RepeatButton("-", {Width(30)})) value -= step;
  value = Gui::HorizontalSlider(value, low, high);
  if (Gui::RepeatButton("+", {Width(30)})) value += step;
  Gui::EndHorizontal();
  return std::max(std::min(value, high), low);
}

void SettingsWindow::OnDrawScrollableWindow() {
  Gui::Label("<b>Window Settings</b>");
  Gui::BeginBox();
  Gui::BeginHorizontal();
  Gui::Label("Position:", {Width(60)});
  Gui::Label("Drag window caption to move position.");
  Gui::EndHorizontal();
  if (!m_DebuggerComponent) {
    Gui::EndBox();
    return;
  }
  DebuggerComponent& debugger = *m_DebuggerComponent;
  platform::Rect window = debugger.WindowRect();
  const float width =
      SliderRow("Width:", window.width, 1, 100, static_cast<float>(platform::Screen::Width()) - 20);
  if (width != window.width) debugger.WindowRect({window.x, window.y, width, window.height});
  window = debugger.WindowRect();
  const float height =
      SliderRow("Height:", window.height, 1, 100, static_cast<float>(platform::Screen::Height()) - 20);
  if (height != window.height) debugger.WindowRect({window.x, window.y, window.width, height});
  const float scale = SliderRow("Scale:", debugger.WindowScale(), 0.01f, 0.5f, 4.0f);
  if (scale != debugger.WindowScale()) debugger.WindowScale(scale);

  Gui::BeginHorizontal();
  static constexpr std::pair<const char*, float> kPresets[] = {{"0.5x", 0.5f}, {"1.0x", 1.0f}, {"1.5x", 1.5f},
                                                               {"2.0x", 2.0f}, {"2.5x", 2.5f}, {"3.0x", 3.0f},
                                                               {"3.5x", 3.5f}, {"4.0x", 4.0f}};
  for (const auto& [label, value] : kPresets)
    if (Gui::Button(label, {Height(60)})) debugger.WindowScale(value);
  Gui::EndHorizontal();
  if (Gui::Button("Reset Layout", {Height(30)})) debugger.ResetLayout();
  Gui::EndBox();
}

}  // namespace zt::debuglib
