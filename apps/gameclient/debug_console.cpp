/*
 * Builds two helper objects for the engine's scene: a hidden debugger, and a host whose component
 * owns the GUI recorder. The recorder's life follows the host's Awake and OnDestroy, so no caller
 * has to free it.
 */
#include "debug_console.hpp"

#include <memory>

#include "debuglib/debugger_component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/imgui/gui_recorder.hpp"

namespace zt::gameclient {
namespace {

// Owns the recorder while the engine runs: it is destroyed with the scene, before the engine.
class GuiRecorderHost : public platform::Component {
 public:
  void Awake() override {
    recorder_ = std::make_unique<platform::imgui::GuiRecorder>(platform::Engine::Current());
  }
  void OnDestroy() override { recorder_.reset(); }

 private:
  std::unique_ptr<platform::imgui::GuiRecorder> recorder_;
};

}  // namespace

platform::Handle<platform::GameObject> CreateDebugConsole() {
  auto object = platform::GameObject::Create("DebugConsole");
  // Switched off before the debugger is added, so the component joins an object that is already
  // inactive.
  object->SetActive(false);
  object->AddComponent<debuglib::DebuggerComponent>(
      debuglib::DebuggerSceneValues{.activeWindow = debuglib::DebuggerActiveWindowType::AlwaysOpen});
  return object;
}

void InstallGuiRecorder() {
  if (platform::imgui::GuiRecorder::CurrentOrNull() != nullptr) return;
  auto host = platform::GameObject::Create("GuiRecorder");
  host->AddComponent<GuiRecorderHost>();
  // Kept across scene loads; otherwise a scene change would destroy the host and the recorder with
  // it.
  platform::DontDestroyOnLoad(host);
}

}  // namespace zt::gameclient
