#include "debuglib/scrollable_debugger_window_base.hpp"

#include "debuglib/debugger_component.hpp"
#include "debuglib/utility_text.hpp"
#include "platform/imgui/gui.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::debuglib {

using platform::imgui::Gui;
using platform::imgui::GuiStyle;
using platform::imgui::Width;

void ScrollableDebuggerWindowBase::OnDraw() {
  m_ScrollPosition = Gui::BeginScrollView(m_ScrollPosition);
  OnDrawScrollableWindow();
  Gui::EndScrollView();
}

void ScrollableDebuggerWindowBase::DrawItem(const std::string& title, const std::string& content) {
  Gui::BeginHorizontal();
  Gui::Label(title, {Width(TitleWidth)});
  if (Gui::Button(content, GuiStyle::Label)) DebuggerComponent::CopyToClipboard(content);
  Gui::EndHorizontal();
}

std::string ScrollableDebuggerWindowBase::GetByteLengthString(std::int64_t byteLength) {
  if (byteLength < 1024) return Utility::Text::Format("{0} Bytes", byteLength);
  static constexpr const char* kUnits[] = {"{0:F2} KB", "{0:F2} MB", "{0:F2} GB", "{0:F2} TB", "{0:F2} PB"};
  double scale = 1024.0;
  for (const char* unit : kUnits) {
    if (static_cast<double>(byteLength) < scale * 1024.0)
      return Utility::Text::Format(unit, static_cast<float>(static_cast<double>(byteLength) / scale));
    scale *= 1024.0;
  }
  return Utility::Text::Format("{0:F2} EB", static_cast<float>(static_cast<double>(byteLength) / scale));
}

std::string Show(bool value) {
  return value ? "True" : "False";
}
std::string Show(int value) {
  return Utility::Text::Format("{0}", value);
}
std::string Show(std::int64_t value) {
  return Utility::Text::Format("{0}", value);
}
std::string Show(float value) {
  return Utility::Text::Format("{0}", value);
}
std::string Show(double value) {
  return Utility::Text::Format("{0}", value);
}
std::string Show(const std::string& value) {
  return value;
}
std::string Show(glm::vec2 value) {
  return Utility::Text::Format("({0:F2}, {1:F2})", value.x, value.y);
}
std::string Show(glm::vec3 value) {
  return platform::VectorText(value);
}
std::string Show(const glm::quat& value) {
  return Utility::Text::Format("({0:F5}, {1:F5}, {2:F5}, {3:F5})", value.x, value.y, value.z, value.w);
}
std::string Show(const platform::Rect& value) {
  return Utility::Text::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", value.x, value.y,
                               value.width, value.height);
}

}  // namespace zt::debuglib
