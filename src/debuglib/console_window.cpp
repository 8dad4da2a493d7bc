/*
 * Collects the engine's log in a bounded list and draws it as a filterable console. Messages
 * arrive through the subscription made in Initialize, and OnLogMessageReceived turns them into
 * nodes and trims the oldest. OnDraw recounts, then draws the switches, the rows and the selected
 * entry. The switches change only fields in memory; OnUpdate finds the difference later and stores
 * it.
 */
#include "debuglib/console_window.hpp"

#include <limits>

#include "debuglib/debugger_component.hpp"
#include "debuglib/reference_pool.hpp"
#include "debuglib/utility_text.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/imgui/gui.hpp"

namespace zt::debuglib {

using platform::LogType;
using platform::imgui::Gui;
using platform::imgui::GuiStyle;
using platform::imgui::Height;
using platform::imgui::Width;

namespace {

constexpr const char* kNewLine = "\n";

// The first `limit` code points of UTF-8 text; bytes that are no UTF-8 count one each.
std::string CodePointPrefix(const std::string& text, int limit) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Bytes of the form 10xxxxxx continue a code point and are not counted. The comparison uses
    // the count before the increment: with limit 2, "aéb" stops at b and returns three bytes, so é
    // stays whole. A negative limit is never met and returns all the text.
    if ((byte & 0xC0) != 0x80 && count++ == limit) return text.substr(0, i);
  }
  return text;
}

// For a product named Demo the key is Demo_Debugger.Console.LockScroll. If either part changes,
// the old stored value is no longer found.
std::string SettingKey(const char* key) {
  return platform::Application::ProductName() + "_" + key;
}

}  // namespace

// One stored switch: the live field, its twin holding the last stored value, and the fallback for
// when nothing is stored. Member pointers let Initialize and OnUpdate loop over all switches.
struct ConsoleWindow::Setting {
  const char* key;
  bool ConsoleWindow::*field;
  bool ConsoleWindow::*twin;
  bool fallback;
};

const ConsoleWindow::Setting ConsoleWindow::kSettings[] = {
    {"Debugger.Console.LockScroll", &ConsoleWindow::m_LockScroll, &ConsoleWindow::m_LastLockScroll, false},
    {"Debugger.Console.InfoFilter", &ConsoleWindow::m_InfoFilter, &ConsoleWindow::m_LastInfoFilter, true},
    {"Debugger.Console.WarningFilter", &ConsoleWindow::m_WarningFilter, &ConsoleWindow::m_LastWarningFilter,
     true},
    {"Debugger.Console.ErrorFilter", &ConsoleWindow::m_ErrorFilter, &ConsoleWindow::m_LastErrorFilter, true},
    {"Debugger.Console.FatalFilter", &ConsoleWindow::m_FatalFilter, &ConsoleWindow::m_LastFatalFilter, true},
};

ConsoleWindow::~ConsoleWindow() {
  // The callback captures this, so the subscription must not outlive the window. Zero means none
  // is held.
  if (m_Subscription != 0) platform::Console().Remove(m_Subscription);
}

void ConsoleWindow::Initialize(const DebuggerWindowArgs& /*args*/) {
  m_Subscription = platform::Console().OnMainThread(
      [this](const std::string& message, const std::string& stackTrace, LogType type) {
        OnLogMessageReceived(message, stackTrace, type);
      });
  for (const Setting& setting : kSettings) {
    const bool value = platform::PlayerPrefs::GetInt(SettingKey(setting.key), setting.fallback ? 1 : 0) == 1;
    this->*setting.field = value;
    // Equal twins keep the next OnUpdate from writing back what was just read.
    this->*setting.twin = value;
  }
}

void ConsoleWindow::Shutdown() {
  if (m_Subscription != 0) platform::Console().Remove(m_Subscription);
  m_Subscription = 0;
  // Cleared after unsubscribing, so no new message refills the list.
  Clear();
}

void ConsoleWindow::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  for (const Setting& setting : kSettings) {
    // Compares values, not events, so changes by toggle and by setter are both caught, and a
    // switch flipped and flipped back between two updates writes nothing.
    if (this->*setting.field == this->*setting.twin) continue;
    this->*setting.twin = this->*setting.field;
    platform::PlayerPrefs::SetInt(SettingKey(setting.key), this->*setting.field ? 1 : 0);
  }
}

void ConsoleWindow::Clear() {
  // A selected node lives on through m_SelectedNode until DrawRows finds no row for it.
  m_LogNodes.clear();
}

void ConsoleWindow::RefreshCount() {
  // Counting from scratch means trimming and clearing need no bookkeeping; between recounts the
  // getters return the last result.
  m_InfoCount = m_WarningCount = m_ErrorCount = m_FatalCount = 0;
  for (const std::shared_ptr<LogNode>& node : m_LogNodes) {
    switch (node->LogType()) {
      case LogType::Log:
        ++m_InfoCount;
        break;
      case LogType::Warning:
        ++m_WarningCount;
        break;
      case LogType::Error:
        ++m_ErrorCount;
        break;
      case LogType::Exception:
        ++m_FatalCount;
        break;
      // OnLogMessageReceived stores asserts as errors, so they are counted there.
      case LogType::Assert:
        break;
    }
  }
}

void ConsoleWindow::GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results) const {
  if (results == nullptr) return;
  results->assign(m_LogNodes.begin(), m_LogNodes.end());
}

void ConsoleWindow::GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results, int count) const {
  if (results == nullptr || count < 1) return;
  // With 100 entries and a count of 30, entries 70 to 99 are copied; a count above the size copies
  // them all.
  const std::size_t kept = std::min(m_LogNodes.size(), static_cast<std::size_t>(count));
  results->assign(m_LogNodes.end() - static_cast<std::ptrdiff_t>(kept), m_LogNodes.end());
}

void ConsoleWindow::OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                                         LogType logType) {
  if (logType == LogType::Assert) logType = LogType::Error;
  m_LogNodes.push_back(LogNode::Create(logType, logMessage, stackTrace));
  // With a limit of 100, the 101st message pushes out the first. It is a loop because MaxLine may
  // have been lowered by more than one; a limit of 0 or less drops even the new entry.
  while (m_LogNodes.size() > static_cast<std::size_t>(std::max(m_MaxLine, 0))) {
    std::shared_ptr<LogNode> oldest = std::move(m_LogNodes.front());
    m_LogNodes.pop_front();
    // The pool hands this object out again, so a selection of it would show another entry.
    if (oldest == m_SelectedNode) m_SelectedNode.reset();
    ReferencePool::Release(oldest);
  }
}

// True hides the row, the opposite sense of the switches, where on means shown.
bool ConsoleWindow::Filtered(LogType type) const {
  switch (type) {
    case LogType::Log:
      return !m_InfoFilter;
    case LogType::Warning:
      return !m_WarningFilter;
    case LogType::Error:
      return !m_ErrorFilter;
    case LogType::Exception:
      return !m_FatalFilter;
    case LogType::Assert:
      break;
  }
  return false;
}

Color32 ConsoleWindow::GetLogStringColor(LogType type) const {
  switch (type) {
    case LogType::Error:
      return m_ErrorColor;
    case LogType::Warning:
      return m_WarningColor;
    case LogType::Log:
      return m_InfoColor;
    case LogType::Exception:
      return m_FatalColor;
    case LogType::Assert:
      break;
  }
  return Color32{255, 255, 255, 255};
}

std::string ConsoleWindow::RowText(const LogNode& node) const {
  const Color32 color = GetLogStringColor(node.LogType());
  const std::string& message = node.LogMessage();
  // Without a line break, find returns npos and substr takes the whole message.
  const std::string firstLine = message.substr(0, message.find('\n'));
  // Each channel prints as two hex digits, so the warning colour 255, 235, 4, 255 becomes
  // #ffeb04ff.
  return Utility::Text::Format("<color=#{0:x2}{1:x2}{2:x2}{3:x2}>[{4:HH:mm:ss.fff}][{5}] {6}</color>",
                               color.r, color.g, color.b, color.a, node.LocalLogTime(), node.LogFrameCount(),
                               firstLine);
}

void ConsoleWindow::OnDraw() {
  // Runs before the Clear All button, so on the draw of a click the labels still show the old
  // numbers.
  RefreshCount();
  Gui::BeginHorizontal();
  if (Gui::Button("Clear All", {Width(100)})) Clear();
  m_LockScroll = Gui::Toggle(m_LockScroll, "Lock Scroll", {Width(90)});
  Gui::FlexibleSpace();
  m_InfoFilter = Gui::Toggle(m_InfoFilter, Utility::Text::Format("Info ({0})", m_InfoCount), {Width(90)});
  m_WarningFilter =
      Gui::Toggle(m_WarningFilter, Utility::Text::Format("Warning ({0})", m_WarningCount), {Width(90)});
  m_ErrorFilter = Gui::Toggle(m_ErrorFilter, Utility::Text::Format("Error ({0})", m_ErrorCount), {Width(90)});
  m_FatalFilter = Gui::Toggle(m_FatalFilter, Utility::Text::Format("Fatal ({0})", m_FatalCount), {Width(90)});
  Gui::EndHorizontal();
  DrawRows();
  DrawDetail();
}

void ConsoleWindow::DrawRows() {
  Gui::BeginBox();
  // Rows run oldest to newest, so asking for the largest offset on every draw holds the view at
  // the newest.
  if (m_LockScroll) m_LogScrollPosition.y = std::numeric_limits<float>::max();
  m_LogScrollPosition = Gui::BeginScrollView(m_LogScrollPosition, {Height(300)});
  bool selected = false;
  for (const std::shared_ptr<LogNode>& node : m_LogNodes) {
    if (Filtered(node->LogType())) continue;
    // The limit covers the whole row text, colour tag and time included, not just the message.
    const std::string text = CodePointPrefix(RowText(*node), logLineLimit);
    if (!Gui::Toggle(m_SelectedNode == node, text)) continue;
    selected = true;
    // Clicking another row moves the selection at once, so a later row that was selected is
    // already drawn as off. The stack view starts again at the top.
    if (m_SelectedNode != node) {
      m_SelectedNode = node;
      m_StackScrollPosition = {0, 0};
    }
  }
  // No row was on: it was clicked off, filtered out or removed, so the detail view goes empty.
  if (!selected) m_SelectedNode.reset();
  Gui::EndScrollView();
  Gui::EndBox();
}

void ConsoleWindow::DrawDetail() {
  Gui::BeginBox();
  m_StackScrollPosition = Gui::BeginScrollView(m_StackScrollPosition, {Height(200)});
  if (m_SelectedNode != nullptr) {
    const Color32 color = GetLogStringColor(m_SelectedNode->LogType());
    // Argument 6 is the line break, used twice to leave a blank line before the stack trace.
    const std::string detail = Utility::Text::Format(
        "<color=#{0:x2}{1:x2}{2:x2}{3:x2}><b>{4}</b></color>{6}{6}{5}", color.r, color.g, color.b, color.a,
        m_SelectedNode->LogMessage(), m_SelectedNode->StackTrack(), kNewLine);
    // A button styled as a label, so clicking the text copies message and stack trace without the
    // markup.
    if (Gui::Button(detail, GuiStyle::Label))
      DebuggerComponent::CopyToClipboard(Utility::Text::Format("{0}{2}{2}{1}", m_SelectedNode->LogMessage(),
                                                               m_SelectedNode->StackTrack(), kNewLine));
  }
  Gui::EndScrollView();
  Gui::EndBox();
}

}  // namespace zt::debuglib
