#include "debuglib/sensor_pages.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/device/engine_facts.hpp"
#include "platform/imgui/gui.hpp"

namespace zt::debuglib {

using platform::EngineFacts;
using platform::imgui::Gui;
using platform::imgui::Height;

namespace {

// The row of "Enable" and "Disable"; answers the switch after this pass.
bool SwitchRow(bool enabled) {
  Gui::BeginHorizontal();
  if (Gui::Button("Enable", {Height(30)})) enabled = true;
  if (Gui::Button("Disable", {Height(30)})) enabled = false;
  Gui::EndHorizontal();
  return enabled;
}

}  // namespace

void InputGyroscopeInformationWindow::OnDrawScrollableWindow() {
  platform::GyroscopeFacts& gyro = EngineFacts::State().input.gyroscope;
  Gui::Label("<b>Input Gyroscope Information</b>");
  Gui::BeginBox();
  gyro.enabled = SwitchRow(gyro.enabled);
  DrawItem("Enabled", Show(gyro.enabled));
  if (gyro.enabled) {
    DrawItem("Update Interval", Show(gyro.updateInterval));
    DrawItem("Attitude", Show(glm::degrees(glm::eulerAngles(gyro.attitude))));
    DrawItem("Gravity", Show(gyro.gravity));
    DrawItem("Rotation Rate", Show(gyro.rotationRate));
    DrawItem("Rotation Rate Unbiased", Show(gyro.rotationRateUnbiased));
    DrawItem("User Acceleration", Show(gyro.userAcceleration));
  }
  Gui::EndBox();
}

void InputCompassInformationWindow::OnDrawScrollableWindow() {
  platform::CompassFacts& compass = EngineFacts::State().input.compass;
  Gui::Label("<b>Input Compass Information</b>");
  Gui::BeginBox();
  compass.enabled = SwitchRow(compass.enabled);
  DrawItem("Enabled", Show(compass.enabled));
  if (compass.enabled) {
    DrawItem("Heading Accuracy", Show(compass.headingAccuracy));
    DrawItem("Magnetic Heading", Show(compass.magneticHeading));
    DrawItem("Raw Vector", Show(compass.rawVector));
    DrawItem("Timestamp", Show(compass.timestamp));
    DrawItem("True Heading", Show(compass.trueHeading));
  }
  Gui::EndBox();
}

void InputLocationInformationWindow::OnDrawScrollableWindow() {
  Gui::Label("<b>Input Location Information</b>");
  Gui::BeginBox();
  SwitchRow(false);
  Gui::EndBox();
}

}  // namespace zt::debuglib
