#pragma once
// The debugger's log console: the newest entries of the engine's log, counted by severity and
// shown as coloured rows with a detail view of the selected one.
#include <deque>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "debuglib/color32.hpp"
#include "debuglib/debugger_window.hpp"
#include "debuglib/log_node.hpp"

namespace zt::debuglib {

class ConsoleWindow : public IDebuggerWindow {
 public:
  ~ConsoleWindow() override;

  // Subscribes to the main-thread log notification and reads the stored settings.
  void Initialize(const DebuggerWindowArgs& args) override;
  void Shutdown() override;
  void OnEnter() override {}
  void OnLeave() override {}
  // Writes the settings that changed since the last write.
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnDraw() override;

  // Drops every entry; they are freed, not pooled. Counts settle at the next recount.
  void Clear();
  void RefreshCount();
  // Oldest first; null does nothing.
  void GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results) const;
  // The newest `count`, oldest first; null or a count below 1 does nothing.
  void GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results, int count) const;
  void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                            platform::LogType logType);

  bool LockScroll() const { return m_LockScroll; }
  void LockScroll(bool value) { m_LockScroll = value; }
  int MaxLine() const { return m_MaxLine; }
  void MaxLine(int value) { m_MaxLine = value; }
  bool InfoFilter() const { return m_InfoFilter; }
  void InfoFilter(bool value) { m_InfoFilter = value; }
  bool WarningFilter() const { return m_WarningFilter; }
  void WarningFilter(bool value) { m_WarningFilter = value; }
  bool ErrorFilter() const { return m_ErrorFilter; }
  void ErrorFilter(bool value) { m_ErrorFilter = value; }
  bool FatalFilter() const { return m_FatalFilter; }
  void FatalFilter(bool value) { m_FatalFilter = value; }
  int InfoCount() const { return m_InfoCount; }
  int WarningCount() const { return m_WarningCount; }
  int ErrorCount() const { return m_ErrorCount; }
  int FatalCount() const { return m_FatalCount; }
  Color32 InfoColor() const { return m_InfoColor; }
  void InfoColor(Color32 value) { m_InfoColor = value; }
  Color32 WarningColor() const { return m_WarningColor; }
  void WarningColor(Color32 value) { m_WarningColor = value; }
  Color32 ErrorColor() const { return m_ErrorColor; }
  void ErrorColor(Color32 value) { m_ErrorColor = value; }
  Color32 FatalColor() const { return m_FatalColor; }
  void FatalColor(Color32 value) { m_FatalColor = value; }

  const std::shared_ptr<LogNode>& SelectedNode() const { return m_SelectedNode; }
  // Maximum code points of one row.
  int logLineLimit = 200;

 private:
  struct Setting;
  static const Setting kSettings[];

  void DrawRows();
  void DrawDetail();
  bool Filtered(platform::LogType type) const;
  Color32 GetLogStringColor(platform::LogType type) const;
  std::string RowText(const LogNode& node) const;

  std::deque<std::shared_ptr<LogNode>> m_LogNodes;
  glm::vec2 m_LogScrollPosition{0, 0};
  glm::vec2 m_StackScrollPosition{0, 0};
  int m_InfoCount = 0;
  int m_WarningCount = 0;
  int m_ErrorCount = 0;
  int m_FatalCount = 0;
  std::shared_ptr<LogNode> m_SelectedNode;
  bool m_LastLockScroll = true;
  bool m_LastInfoFilter = true;
  bool m_LastWarningFilter = true;
  bool m_LastErrorFilter = true;
  bool m_LastFatalFilter = true;
  bool m_LockScroll = false;
  int m_MaxLine = 100;
  bool m_InfoFilter = true;
  bool m_WarningFilter = true;
  bool m_ErrorFilter = true;
  bool m_FatalFilter = true;
  Color32 m_InfoColor{255, 255, 255, 255};
  Color32 m_WarningColor{255, 235, 4, 255};
  Color32 m_ErrorColor{255, 0, 0, 255};
  Color32 m_FatalColor{178, 51, 51, 255};
  std::uint64_t m_Subscription = 0;
};

}  // namespace zt::debuglib
