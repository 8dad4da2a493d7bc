#pragma once
// An engine with a GUI recorder and a clean debug library: empty pools, no screen DPI, and the
// default window scale taken from this test's screen.
#include "debuglib/debugger_component.hpp"
#include "debuglib/reference_pool.hpp"
#include "debuglib/utility/converter.hpp"
#include "platform/imgui/gui_recorder.hpp"
#include "support/engine_fixture.hpp"

namespace zt::debuglib {

class DebuggerTest : public zt::testing::EngineTest {
 protected:
  DebuggerTest() { ResetLibrary(); }
  ~DebuggerTest() override { ResetLibrary(); }

  static void ResetLibrary() {
    ReferencePool::ClearAll();
    ReferencePool::EnableStrictCheck(false);
    Utility::Converter::ScreenDpi(0.0f);
    DebuggerComponent::ForgetDefaultWindowScale();
  }

  platform::Handle<DebuggerComponent> AddDebugger(DebuggerSceneValues values = {}) {
    return platform::GameObject::Create("Debugger")->AddComponent<DebuggerComponent>(values);
  }

  platform::imgui::GuiRecorder gui{engine()};
};

}  // namespace zt::debuglib
