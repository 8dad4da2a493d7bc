#pragma once
// The base of the debugger's information pages: a scroll view of labelled rows whose values copy
// to the clipboard when pressed.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "debuglib/debugger_window.hpp"
#include "platform/engine/screen.hpp"

namespace zt::debuglib {

class ScrollableDebuggerWindowBase : public IDebuggerWindow {
 public:
  static constexpr float TitleWidth = 240;

  void OnDraw() override;
  void Initialize(const DebuggerWindowArgs& /*args*/) override {}
  void Shutdown() override {}
  void OnEnter() override {}
  void OnLeave() override {}
  void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}

  static void DrawItem(const std::string& title, const std::string& content);
  // "1023 Bytes", "1.00 KB", ... "{0:F2} EB"; negative sizes in the Bytes form.
  static std::string GetByteLengthString(std::int64_t byteLength);

 protected:
  virtual void OnDrawScrollableWindow() = 0;

 private:
  glm::vec2 m_ScrollPosition{0, 0};
};

// Values in the engine's printed forms.
std::string Show(bool value);
std::string Show(int value);
std::string Show(std::int64_t value);
std::string Show(float value);
std::string Show(double value);
std::string Show(const std::string& value);
std::string Show(glm::vec2 value);
std::string Show(glm::vec3 value);
std::string Show(const glm::quat& value);
std::string Show(const platform::Rect& value);

}  // namespace zt::debuglib
