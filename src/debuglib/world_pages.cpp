// The input, scene, path, time and web player pages.
#include <filesystem>

#include "debuglib/fact_page.hpp"
#include "debuglib/utility/path.hpp"
#include "debuglib/utility_text.hpp"
#include "platform/device/engine_facts.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"

namespace zt::debuglib {

using platform::Application;
using platform::EngineFacts;
using platform::Time;
using Utility::Text;

namespace {

const platform::InputFacts& Input() {
  return EngineFacts::State().input;
}
const platform::SceneFacts& SceneFact() {
  return EngineFacts::State().scene;
}
const platform::TimeFacts& TimeFact() {
  return EngineFacts::State().time;
}
platform::Engine& CurrentEngine() {
  return platform::Engine::Current();
}

const char* PhaseName(platform::TouchPhase phase) {
  switch (phase) {
    case platform::TouchPhase::Began:
      return "Began";
    case platform::TouchPhase::Moved:
      return "Moved";
    case platform::TouchPhase::Stationary:
      return "Stationary";
    case platform::TouchPhase::Ended:
      return "Ended";
  }
  return "?";
}

// Headless touches have no raw position or pressure of their own: the position and full pressure.
std::string TouchesText() {
  std::string text;
  for (const platform::Touch& touch : CurrentEngine().GetInput().Touches())
    text += (text.empty() ? "" : "; ") + Text::Format("{0}, {1}, {2}, {3}, {4}", Show(touch.position),
                                                      Show(touch.deltaPosition), Show(touch.position), 1.0f,
                                                      PhaseName(touch.phase));
  return text;
}

std::string AccelerationEventsText() {
  std::string text;
  for (const platform::AccelerationEvent& event : Input().accelerationEvents)
    text += (text.empty() ? "" : "; ") + Text::Format("{0}, {1}", Show(event.acceleration), event.deltaTime);
  return text;
}

std::string TimeScaleText() {
  const auto scale = static_cast<float>(Time::TimeScale());
  const char* speed = scale <= 0 ? "Pause" : scale < 1 ? "Slower" : scale > 1 ? "Faster" : "Normal";
  return Text::Format("{0} [{1}]", scale, speed);
}

std::string Seconds(double seconds) {
  return Show(static_cast<float>(seconds));
}

std::string RegularPath(const std::string& path) {
  return *Utility::Path::GetRegularPath(path.c_str());
}

}  // namespace

InputSummaryInformationWindow::InputSummaryInformationWindow()
    : FactPage("<b>Input Summary Information</b>",
               {
                   {"Back Button Leaves App", [] { return Show(Input().backButtonLeavesApp); }},
                   {"Device Orientation", [] { return Input().deviceOrientation; }},
                   {"Mouse Present", [] { return Show(Input().mousePresent); }},
                   {"Mouse Position", [] { return Show(Input().mousePosition); }},
                   {"Mouse Scroll Delta", [] { return Show(Input().mouseScrollDelta); }},
                   {"Any Key", [] { return Show(CurrentEngine().GetInput().AnyKey()); }},
                   {"Any Key Down", [] { return Show(CurrentEngine().GetInput().AnyKeyDown()); }},
                   {"Input String", [] { return Input().inputString; }},
                   {"IME Is Selected", [] { return Show(Input().imeIsSelected); }},
                   {"IME Composition Mode", [] { return Input().imeCompositionMode; }},
                   {"Compensate Sensors", [] { return Show(Input().compensateSensors); }},
                   {"Composition Cursor Position", [] { return Show(Input().compositionCursorPos); }},
                   {"Composition String", [] { return Input().compositionString; }},
               }) {}

InputTouchInformationWindow::InputTouchInformationWindow()
    : FactPage(
          "<b>Input Touch Information</b>",
          {
              {"Touch Supported", [] { return Show(Input().touchSupported); }},
              {"Touch Pressure Supported", [] { return Show(Input().touchPressureSupported); }},
              {"Stylus Touch Supported", [] { return Show(Input().stylusTouchSupported); }},
              {"Simulate Mouse With Touches", [] { return Show(Input().simulateMouseWithTouches); }},
              {"Multi Touch Enabled", [] { return Show(platform::SystemInfo::State().multiTouchEnabled); }},
              {"Touch Count",
               [] { return Show(static_cast<int>(CurrentEngine().GetInput().Touches().size())); }},
              {"Touches", TouchesText},
          }) {}

InputAccelerationInformationWindow::InputAccelerationInformationWindow()
    : FactPage("<b>Input Acceleration Information</b>",
               {
                   {"Acceleration", [] { return Show(Input().acceleration); }},
                   {"Acceleration Event Count",
                    [] { return Show(static_cast<int>(Input().accelerationEvents.size())); }},
                   {"Acceleration Events", AccelerationEventsText},
               }) {}

SceneInformationWindow::SceneInformationWindow()
    : FactPage(
          "<b>Scene Information</b>",
          {
              {"Scene Count", [] { return Show(1); }},
              {"Scene Count In Build Settings", [] { return Show(SceneFact().sceneCountInBuildSettings); }},
              {"Active Scene Handle", [] { return Show(SceneFact().handle); }},
              {"Active Scene Name", [] { return CurrentEngine().GetScene().Name(); }},
              {"Active Scene Path", [] { return SceneFact().path; }},
              {"Active Scene Build Index", [] { return Show(SceneFact().buildIndex); }},
              {"Active Scene Is Dirty", [] { return Show(SceneFact().isDirty); }},
              {"Active Scene Is Loaded", [] { return Show(true); }},
              {"Active Scene Is Valid", [] { return Show(true); }},
              {"Active Scene Root Count",
               [] { return Show(static_cast<int>(CurrentEngine().GetScene().RootObjects().size())); }},
              {"Active Scene Is Sub Scene", [] { return Show(SceneFact().isSubScene); }},
          }) {}

PathInformationWindow::PathInformationWindow()
    : FactPage(
          "<b>Path Information</b>",
          {
              {"Current Directory", [] { return RegularPath(std::filesystem::current_path().string()); }},
              {"Data Path", [] { return RegularPath(Application::DataPath()); }},
              {"Persistent Data Path", [] { return RegularPath(Application::PersistentDataPath()); }},
              {"Streaming Assets Path", [] { return RegularPath(Application::StreamingAssetsPath()); }},
              {"Temporary Cache Path", [] { return RegularPath(Application::TemporaryCachePath()); }},
              {"Console Log Path", [] { return RegularPath(Application::ConsoleLogPath()); }},
          }) {}

TimeInformationWindow::TimeInformationWindow()
    : FactPage("<b>Time Information</b>",
               {
                   {"Time Scale", TimeScaleText},
                   {"Realtime Since Startup", [] { return Seconds(Time::RealtimeSinceStartup()); }},
                   {"Time Since Level Load", [] { return Seconds(Time::ScaledTime()); }},
                   {"Time", [] { return Seconds(Time::ScaledTime()); }},
                   {"Fixed Time", [] { return Seconds(Time::FixedTime()); }},
                   {"Unscaled Time", [] { return Seconds(Time::UnscaledTime()); }},
                   {"Fixed Unscaled Time", [] { return Seconds(Time::FixedTime()); }},
                   {"Delta Time", [] { return Seconds(Time::DeltaTime()); }},
                   {"Fixed Delta Time", [] { return Seconds(Time::FixedDeltaTime()); }},
                   {"Unscaled Delta Time", [] { return Seconds(Time::UnscaledDeltaTime()); }},
                   {"Fixed Unscaled Delta Time", [] { return Seconds(Time::FixedDeltaTime()); }},
                   {"Smooth Delta Time", [] { return Seconds(Time::DeltaTime()); }},
                   {"Maximum Delta Time", [] { return Show(TimeFact().maximumDeltaTime); }},
                   {"Maximum Particle Delta Time", [] { return Show(TimeFact().maximumParticleDeltaTime); }},
                   {"Frame Count", [] { return Show(Time::FrameCount()); }},
                   {"Rendered Frame Count", [] { return Show(Time::FrameCount()); }},
                   {"Capture Framerate", [] { return Show(TimeFact().captureFramerate); }},
                   {"Capture Delta Time", [] { return Show(TimeFact().captureDeltaTime); }},
                   {"In Fixed Time Step", [] { return Show(CurrentEngine().GetTime().InFixedStep()); }},
               }) {}

WebPlayerInformationWindow::WebPlayerInformationWindow()
    : FactPage("<b>Web Player Information</b>",
               {
                   {"Absolute URL", [] { return EngineFacts::State().environment.absoluteURL; }},
               }) {}

}  // namespace zt::debuglib
