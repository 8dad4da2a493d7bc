/*
 * Keeps the overlay's whole state in one component: the pages by value, the manager and the frame
 * counter by pointer. The manager's tree stores the addresses of the pages, so they must not move;
 * the unique_ptr members rule out copying, and the declared destructor keeps the compiler from
 * adding a move. ComponentInitialized creates the two pointed-to objects, and OnGUI draws from the
 * state held here. Other code changes that state through the small accessors, and a new rectangle,
 * scale or view shows at the next draw.
 */
#pragma once
// The in-game debugger overlay: a draggable icon with the frame rate, coloured by the worst log
// severity kept, which opens a tabbed window of console, information, profiler and settings pages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "debuglib/base_component.hpp"
#include "debuglib/console_window.hpp"
#include "debuglib/debugger_manager.hpp"
#include "debuglib/fact_page.hpp"
#include "debuglib/fps_counter.hpp"
#include "debuglib/log_node.hpp"
#include "debuglib/profiler_information_window.hpp"
#include "debuglib/quality_information_window.hpp"
#include "debuglib/reference_pool_information_window.hpp"
#include "debuglib/runtime_memory_windows.hpp"
#include "debuglib/sensor_pages.hpp"
#include "debuglib/settings_window.hpp"
#include "platform/engine/screen.hpp"
#include "platform/imgui/gui_types.hpp"

namespace zt::debuglib {

// Read once, by OpensFor during ComponentInitialized; from then on ActiveWindow(bool) decides.
enum class DebuggerActiveWindowType : std::uint8_t {
  AlwaysOpen = 0,
  // Follows Application::IsDebugBuild, whether or not the editor is running.
  OnlyOpenWhenDevelopment = 1,
  OnlyOpenInEditor = 2,
  AlwaysClose = 3,
};

// What a scene stores for the component, given when it is added.
struct DebuggerSceneValues {
  DebuggerActiveWindowType activeWindow = DebuggerActiveWindowType::AlwaysOpen;
  // True starts with the tabbed window, false with the icon.
  bool showFullWindow = false;
  const platform::imgui::GuiSkin* skin = nullptr;  // not owned
};

// Until ComponentInitialized has run there is no manager: ActiveWindow() is false, OnGUI draws
// nothing, and the path methods may not be called yet.
class DebuggerComponent : public BaseComponent {
 public:
  using LogNode = debuglib::LogNode;
  using ConsoleWindow = debuglib::ConsoleWindow;
  using FpsCounter = debuglib::FpsCounter;

  static constexpr const char* DebuggerVersion = "0.1";
  static constexpr platform::Rect DefaultIconRect{10, 10, 60, 60};
  // In units before scaling. OnGUI multiplies position and size alike, so at scale 1.44 the 640 x
  // 480 window covers 921.6 x 691.2 pixels.
  static constexpr platform::Rect DefaultWindowRect{10, 10, 640, 480};
  // Screen width / 750 on a portrait screen, else 1; computed at the first use.
  static float DefaultWindowScale();
  // For tests: the next use computes the default scale again.
  static void ForgetDefaultWindowScale();
  // Through the shared text editor to the system clipboard.
  static void CopyToClipboard(const std::string& content);

  explicit DebuggerComponent(DebuggerSceneValues values = {});
  ~DebuggerComponent() override;

  // Setting it also enables or disables the component, so an inactive debugger gets no calls.
  bool ActiveWindow() const;
  void ActiveWindow(bool value);
  bool ShowFullWindow() const { return m_ShowFullWindow; }
  void ShowFullWindow(bool value) { m_ShowFullWindow = value; }
  platform::Rect IconRect() const { return m_IconRect; }
  void IconRect(platform::Rect value) { m_IconRect = value; }
  platform::Rect WindowRect() const { return m_WindowRect; }
  void WindowRect(platform::Rect value) { m_WindowRect = value; }
  // One factor for the icon and the window, applied to their positions too.
  float WindowScale() const { return m_WindowScale; }
  void WindowScale(float value) { m_WindowScale = value; }

  // The args go to the window's Initialize right after it is registered; by default the list is
  // empty.
  void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* debuggerWindow,
                              const DebuggerWindowArgs& args = {});
  bool UnregisterDebuggerWindow(const std::string& path);
  IDebuggerWindow* GetDebuggerWindow(const std::string& path) const;
  bool SelectDebuggerWindow(const std::string& path);
  void ResetLayout();
  void GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results) const;
  void GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results, int count) const;

  ConsoleWindow& Console() { return m_ConsoleWindow; }
  // Null before ComponentInitialized; the component keeps ownership.
  const FpsCounter* GetFpsCounter() const { return m_FpsCounter.get(); }

  void OnGUI() override;

 protected:
  void ComponentInitialized() override;
  void ComponentUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ComponentDestroy() override;

 private:
  void DrawWindow();
  void DrawDebuggerWindowGroup(IDebuggerWindowGroup& group, bool root);
  void DrawDebuggerWindowIcon();
  void RegisterWindows();

  // Members are destroyed in reverse order, so this goes after the pages it points to. Its
  // destructor frees the groups it made without calling any page, which leaves ComponentDestroy as
  // the step that shuts the pages down.
  std::unique_ptr<IDebuggerManager> m_DebuggerManager;
  // The strip that a drag can start from, shared by icon and window: 25 units high and, with the
  // largest finite float as its width, wide enough for either at any size.
  platform::Rect m_DragRect{0, 0, 3.4028235e38f, 25};
  platform::Rect m_IconRect = DefaultIconRect;
  platform::Rect m_WindowRect = DefaultWindowRect;
  // Reads the screen during construction unless the default is already cached.
  float m_WindowScale = DefaultWindowScale();
  // Passed to Gui::SetSkin at each draw, so the skin must stay alive for as long as the component
  // draws.
  const platform::imgui::GuiSkin* m_Skin;
  DebuggerActiveWindowType m_ActiveWindow;
  bool m_ShowFullWindow;
  // Serves the icon as well as its own tab: its severity counts pick the icon's colour.
  ConsoleWindow m_ConsoleWindow;
  // Member order from here on has no bearing on the tabs; RegisterWindows sets theirs.
  SystemInformationWindow m_SystemInformationWindow;
  EnvironmentInformationWindow m_EnvironmentInformationWindow;
  ScreenInformationWindow m_ScreenInformationWindow;
  GraphicsInformationWindow m_GraphicsInformationWindow;
  InputSummaryInformationWindow m_InputSummaryInformationWindow;
  InputTouchInformationWindow m_InputTouchInformationWindow;
  InputLocationInformationWindow m_InputLocationInformationWindow;
  InputAccelerationInformationWindow m_InputAccelerationInformationWindow;
  InputGyroscopeInformationWindow m_InputGyroscopeInformationWindow;
  InputCompassInformationWindow m_InputCompassInformationWindow;
  PathInformationWindow m_PathInformationWindow;
  SceneInformationWindow m_SceneInformationWindow;
  TimeInformationWindow m_TimeInformationWindow;
  QualityInformationWindow m_QualityInformationWindow;
  ProfilerInformationWindow m_ProfilerInformationWindow;
  WebPlayerInformationWindow m_WebPlayerInformationWindow;
  RuntimeMemorySummaryWindow m_RuntimeMemorySummaryWindow;
  // Built without a LiveKind, unlike the memory pages below, which name one each.
  RuntimeMemoryInformationWindow m_RuntimeMemoryAllInformationWindow{"Object", std::nullopt};
  RuntimeMemoryInformationWindow m_RuntimeMemoryTextureInformationWindow{"Texture",
                                                                         platform::LiveKind::Texture};
  RuntimeMemoryInformationWindow m_RuntimeMemoryMeshInformationWindow{"Mesh", platform::LiveKind::Mesh};
  RuntimeMemoryInformationWindow m_RuntimeMemoryMaterialInformationWindow{"Material",
                                                                          platform::LiveKind::Material};
  RuntimeMemoryInformationWindow m_RuntimeMemoryShaderInformationWindow{"Shader", platform::LiveKind::Shader};
  RuntimeMemoryInformationWindow m_RuntimeMemoryAnimationClipInformationWindow{
      "AnimationClip", platform::LiveKind::AnimationClip};
  RuntimeMemoryInformationWindow m_RuntimeMemoryAudioClipInformationWindow{"AudioClip",
                                                                           platform::LiveKind::AudioClip};
  RuntimeMemoryInformationWindow m_RuntimeMemoryFontInformationWindow{"Font", platform::LiveKind::Font};
  RuntimeMemoryInformationWindow m_RuntimeMemoryTextAssetInformationWindow{"TextAsset",
                                                                           platform::LiveKind::TextAsset};
  RuntimeMemoryInformationWindow m_RuntimeMemoryScriptableObjectInformationWindow{
      "ScriptableObject", platform::LiveKind::ScriptableObject};
  ReferencePoolInformationWindow m_ReferencePoolInformationWindow;
  SettingsWindow m_SettingsWindow;
  // The icon reads this without a null test: OnGUI gets that far only with an active manager, and
  // ComponentInitialized makes both before activating it.
  std::unique_ptr<FpsCounter> m_FpsCounter;
};

}  // namespace zt::debuglib
