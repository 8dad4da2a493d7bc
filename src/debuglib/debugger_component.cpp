/*
 * Builds the overlay's tab tree and draws it as either a small icon or the full window.
 * ComponentInitialized has to come first: it makes the manager, registers the pages by path and
 * settles whether the debugger starts active. After that ComponentUpdate passes time to the
 * manager and the frame counter, while OnGUI draws by recursion, one toolbar for each nested group
 * down to the selected page. The selected indices in the manager's tree decide which page is both
 * updated and drawn. The icon's button and the Close tab switch between the two views through
 * m_ShowFullWindow.
 */
#include "debuglib/debugger_component.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "debuglib/utility/converter.hpp"
#include "debuglib/utility_text.hpp"
#include "platform/engine/application.hpp"
#include "platform/imgui/clipboard.hpp"
#include "platform/imgui/gui.hpp"

namespace zt::debuglib {

using platform::imgui::Gui;
using platform::imgui::Height;
using platform::imgui::MaxWidth;
using platform::imgui::Width;

namespace {

// Class-wide values of the debugger; main thread only.
std::optional<float> s_DefaultWindowScale;
platform::imgui::TextEditor s_TextEditor;

// There is no default label, so a compiler that checks switches over enums can point out a new
// enumerator. AlwaysClose and a number outside the enum both end at the final false.
bool OpensFor(DebuggerActiveWindowType type) {
  switch (type) {
    case DebuggerActiveWindowType::AlwaysOpen:
      return true;
    case DebuggerActiveWindowType::OnlyOpenWhenDevelopment:
      return platform::Application::IsDebugBuild();
    case DebuggerActiveWindowType::OnlyOpenInEditor:
      return platform::Application::IsEditor();
    case DebuggerActiveWindowType::AlwaysClose:
      break;
  }
  return false;
}

// Takes the window's move by its drag region, keeping what its drawing changed meanwhile (the
// settings page sizes the window while it is drawn).
void MoveBy(platform::Rect& current, platform::Rect before, platform::Rect returned) {
  // Adds only the difference. If the window stood at x 200 and a ResetLayout during its drawing
  // put it at 10, an undragged window comes back as 200, the difference is 0 and x stays 10;
  // assigning the returned rectangle would undo the reset.
  current.x += returned.x - before.x;
  current.y += returned.y - before.y;
}

}  // namespace

float DebuggerComponent::DefaultWindowScale() {
  // Kept from the first call on: 1080 x 1920 gives 1080 / 750 = 1.44, while 1920 x 1080 and a
  // square screen give 1. Turning the device later changes nothing until the value is forgotten.
  if (!s_DefaultWindowScale) {
    const int width = platform::Screen::Width();
    const int height = platform::Screen::Height();
    s_DefaultWindowScale = height > width ? static_cast<float>(width) / 750.0f : 1.0f;
  }
  return *s_DefaultWindowScale;
}

void DebuggerComponent::ForgetDefaultWindowScale() {
  s_DefaultWindowScale.reset();
}

void DebuggerComponent::CopyToClipboard(const std::string& content) {
  s_TextEditor.text = content;
  s_TextEditor.OnFocus();
  s_TextEditor.Copy();
  // Emptied only after Copy; the editor is static and would otherwise hold a long text until the
  // next call.
  s_TextEditor.text.clear();
}

DebuggerComponent::DebuggerComponent(DebuggerSceneValues values)
    : m_Skin(values.skin), m_ActiveWindow(values.activeWindow), m_ShowFullWindow(values.showFullWindow) {}

DebuggerComponent::~DebuggerComponent() = default;

bool DebuggerComponent::ActiveWindow() const {
  return m_DebuggerManager != nullptr && m_DebuggerManager->ActiveWindow();
}

void DebuggerComponent::ActiveWindow(bool value) {
  // Before initialisation there is no manager to tell, so only the enabled state changes, and
  // ComponentInitialized later sets both from the scene's choice.
  if (m_DebuggerManager != nullptr) m_DebuggerManager->ActiveWindow(value);
  SetEnabled(value);
}

// Needs the manager, as do the three path methods after it, so none of them may be called before
// ComponentInitialized has run.
void DebuggerComponent::RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* debuggerWindow,
                                               const DebuggerWindowArgs& args) {
  m_DebuggerManager->RegisterDebuggerWindow(path, debuggerWindow, args);
}

bool DebuggerComponent::UnregisterDebuggerWindow(const std::string& path) {
  return m_DebuggerManager->UnregisterDebuggerWindow(path);
}

IDebuggerWindow* DebuggerComponent::GetDebuggerWindow(const std::string& path) const {
  return m_DebuggerManager->GetDebuggerWindow(path);
}

bool DebuggerComponent::SelectDebuggerWindow(const std::string& path) {
  return m_DebuggerManager->SelectDebuggerWindow(path);
}

// Puts back position, size and scale, but leaves the selected tabs and the choice between icon and
// window alone.
void DebuggerComponent::ResetLayout() {
  m_IconRect = DefaultIconRect;
  m_WindowRect = DefaultWindowRect;
  m_WindowScale = DefaultWindowScale();
}

void DebuggerComponent::GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results) const {
  m_ConsoleWindow.GetRecentLogs(results);
}

void DebuggerComponent::GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results, int count) const {
  m_ConsoleWindow.GetRecentLogs(results, count);
}

void DebuggerComponent::ComponentInitialized() {
  // The length rows of the screen page convert with this stored DPI, not with a fresh reading.
  Utility::Converter::ScreenDpi(platform::Screen::Dpi());
  m_DebuggerManager = std::make_unique<DebuggerManager>();
  m_FpsCounter = std::make_unique<FpsCounter>(0.5f);
  RegisterWindows();
  // Comes last, so the component is switched on or off with its tree complete.
  ActiveWindow(OpensFor(m_ActiveWindow));
}

// The order here is the tab order, and a group takes its place from its first path: the root shows
// Console, Information, Profiler, Other. Index 0 starts selected in each group, so Console is the
// page that opens first. Information/Other and the root's Other are separate groups, as a name has
// to be unique only within its own group.
void DebuggerComponent::RegisterWindows() {
  RegisterDebuggerWindow("Console", &m_ConsoleWindow);
  RegisterDebuggerWindow("Information/System", &m_SystemInformationWindow);
  RegisterDebuggerWindow("Information/Environment", &m_EnvironmentInformationWindow);
  RegisterDebuggerWindow("Information/Screen", &m_ScreenInformationWindow);
  RegisterDebuggerWindow("Information/Graphics", &m_GraphicsInformationWindow);
  RegisterDebuggerWindow("Information/Input/Summary", &m_InputSummaryInformationWindow);
  RegisterDebuggerWindow("Information/Input/Touch", &m_InputTouchInformationWindow);
  RegisterDebuggerWindow("Information/Input/Location", &m_InputLocationInformationWindow);
  RegisterDebuggerWindow("Information/Input/Acceleration", &m_InputAccelerationInformationWindow);
  RegisterDebuggerWindow("Information/Input/Gyroscope", &m_InputGyroscopeInformationWindow);
  RegisterDebuggerWindow("Information/Input/Compass", &m_InputCompassInformationWindow);
  RegisterDebuggerWindow("Information/Other/Scene", &m_SceneInformationWindow);
  RegisterDebuggerWindow("Information/Other/Path", &m_PathInformationWindow);
  RegisterDebuggerWindow("Information/Other/Time", &m_TimeInformationWindow);
  RegisterDebuggerWindow("Information/Other/Quality", &m_QualityInformationWindow);
  RegisterDebuggerWindow("Information/Other/Web Player", &m_WebPlayerInformationWindow);
  RegisterDebuggerWindow("Profiler/Summary", &m_ProfilerInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/Summary", &m_RuntimeMemorySummaryWindow);
  RegisterDebuggerWindow("Profiler/Memory/All", &m_RuntimeMemoryAllInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/Texture", &m_RuntimeMemoryTextureInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/Mesh", &m_RuntimeMemoryMeshInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/Material", &m_RuntimeMemoryMaterialInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/Shader", &m_RuntimeMemoryShaderInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/AnimationClip", &m_RuntimeMemoryAnimationClipInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/AudioClip", &m_RuntimeMemoryAudioClipInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/Font", &m_RuntimeMemoryFontInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/TextAsset", &m_RuntimeMemoryTextAssetInformationWindow);
  RegisterDebuggerWindow("Profiler/Memory/ScriptableObject",
                         &m_RuntimeMemoryScriptableObjectInformationWindow);
  RegisterDebuggerWindow("Profiler/Reference Pool", &m_ReferencePoolInformationWindow);
  // The settings page gets a handle to this component as its single argument; the pages above are
  // initialised with an empty list.
  RegisterDebuggerWindow("Other/Settings", &m_SettingsWindow, {platform::HandleOf(this)});
}

void DebuggerComponent::ComponentUpdate(float elapseSeconds, float realElapseSeconds) {
  m_DebuggerManager->Update(elapseSeconds, realElapseSeconds);
  m_FpsCounter->Update(elapseSeconds, realElapseSeconds);
}

void DebuggerComponent::ComponentDestroy() {
  // Null if initialisation never ran. The manager object stays after Destroy, but inactive, so a
  // later OnGUI returns at its first line.
  if (m_DebuggerManager != nullptr) m_DebuggerManager->Destroy();
}

void DebuggerComponent::OnGUI() {
  if (m_DebuggerManager == nullptr || !m_DebuggerManager->ActiveWindow()) return;
  // Skin and matrix belong to Gui as a whole, so both are saved here and put back at the end;
  // otherwise GUI code drawn later would inherit the debugger's look and scale.
  const platform::imgui::GuiSkin* skin = Gui::Skin();
  const glm::mat4 matrix = Gui::Matrix();
  Gui::SetSkin(m_Skin);
  // Scales about the origin, so positions grow with sizes: at scale 1.44 a window at x 10 appears
  // at 14.4.
  Gui::SetMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(m_WindowScale, m_WindowScale, 1.0f)));
  if (m_ShowFullWindow) {
    const platform::Rect before = m_WindowRect;
    MoveBy(m_WindowRect, before,
           Gui::Window(
               0, before, [this](int) { DrawWindow(); }, "<b>ZT DEBUGGER</b>"));
  } else {
    const platform::Rect before = m_IconRect;
    MoveBy(m_IconRect, before,
           Gui::Window(
               0, before, [this](int) { DrawDebuggerWindowIcon(); }, "<b>DEBUGGER</b>"));
  }
  Gui::SetMatrix(matrix);
  Gui::SetSkin(skin);
}

void DebuggerComponent::DrawWindow() {
  Gui::DragWindow(m_DragRect);
  DrawDebuggerWindowGroup(m_DebuggerManager->DebuggerWindowRoot(), true);
}

void DebuggerComponent::DrawDebuggerWindowGroup(IDebuggerWindowGroup& group, bool root) {
  std::vector<std::string> names;
  for (const std::string& name : group.GetDebuggerWindowNames())
    names.push_back(Utility::Text::Format("<b>{0}</b>", name));
  // Close has no window behind it. It sits one past the last tab, so with four root tabs its index
  // is 4, equal to the count, and the test after the toolbar catches it.
  if (root) names.push_back("<b>Close</b>");
  const int toolbarIndex = Gui::Toolbar(
      group.SelectedIndex(), names, {Height(30), MaxWidth(static_cast<float>(platform::Screen::Width()))});
  if (toolbarIndex >= group.DebuggerWindowCount()) {
    m_ShowFullWindow = false;
    return;
  }
  if (group.SelectedWindow() == nullptr) return;
  if (toolbarIndex != group.SelectedIndex()) {
    // OnLeave has to run while the old index still stands, because SelectedWindow follows the
    // index; after the change the same call yields the new tab. A group passes both calls down to
    // its own selected tab.
    group.SelectedWindow()->OnLeave();
    group.SelectedIndex(toolbarIndex);
    group.SelectedWindow()->OnEnter();
  }
  IDebuggerWindow* selected = group.SelectedWindow();
  if (auto* subGroup = dynamic_cast<IDebuggerWindowGroup*>(selected))
    DrawDebuggerWindowGroup(*subGroup, false);
  // The manager's groups have an empty OnDraw, their content having been drawn by the recursion
  // above; a plain page draws itself here.
  selected->OnDraw();
}

void DebuggerComponent::DrawDebuggerWindowIcon() {
  Gui::DragWindow(m_DragRect);
  Gui::Space(5);
  m_ConsoleWindow.RefreshCount();
  // The first severity with a count above 0 wins: 2 errors and 40 warnings give the error colour.
  const Color32 color = m_ConsoleWindow.FatalCount() > 0     ? m_ConsoleWindow.FatalColor()
                        : m_ConsoleWindow.ErrorCount() > 0   ? m_ConsoleWindow.ErrorColor()
                        : m_ConsoleWindow.WarningCount() > 0 ? m_ConsoleWindow.WarningColor()
                                                             : m_ConsoleWindow.InfoColor();
  // Each channel becomes two hex digits, so 255, 128, 0, 255 is written as #ff8000ff; the rate
  // gets two decimals.
  const std::string title =
      Utility::Text::Format("<color=#{0:x2}{1:x2}{2:x2}{3:x2}><b>FPS: {4:F2}</b></color>", color.r, color.g,
                            color.b, color.a, m_FpsCounter->CurrentFps());
  if (Gui::Button(title, {Width(100), Height(40)})) m_ShowFullWindow = true;
}

}  // namespace zt::debuglib
