#pragma once
// An engine with a GUI recorder and a clean debug library: empty pools, no screen DPI, and the
// default window scale taken from this test's screen.
#include <gtest/gtest.h>

#include <string>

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

  // Runs one frame whose GUI pass draws `window` alone.
  void Draw(IDebuggerWindow& window) {
    auto drawer = platform::GameObject::Create("Drawer")->AddComponent<WindowDrawer>();
    drawer->window = &window;
    Step();
    platform::DestroyImmediate(drawer->Owner());
  }

  // The value shown in the row titled `title` in the last pass; empty when there is none.
  std::string RowValue(const std::string& title) const {
    const auto& pass = gui.LastPass();
    for (std::size_t i = 0; i + 1 < pass.size(); ++i)
      if (pass[i].kind == platform::imgui::ControlKind::Label && pass[i].text == title &&
          pass[i + 1].kind == platform::imgui::ControlKind::Button)
        return pass[i + 1].text;
    ADD_FAILURE() << "no row " << title;
    return {};
  }

  platform::imgui::GuiRecorder gui{engine()};

 private:
  struct WindowDrawer : platform::Component {
    IDebuggerWindow* window = nullptr;
    void OnGUI() override { window->OnDraw(); }
  };
};

}  // namespace zt::debuglib
