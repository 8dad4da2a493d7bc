#pragma once
// A page of facts read at drawing time: a bold header and one box of rows.
#include <functional>
#include <string>
#include <vector>

#include "debuglib/scrollable_debugger_window_base.hpp"

namespace zt::debuglib {

struct FactRow {
  const char* title;
  std::function<std::string()> value;
};

class FactPage : public ScrollableDebuggerWindowBase {
 protected:
  FactPage(const char* header, std::vector<FactRow> rows) : header_(header), rows_(std::move(rows)) {}
  void OnDrawScrollableWindow() override;

 private:
  const char* header_;
  std::vector<FactRow> rows_;
};

class SystemInformationWindow : public FactPage {
 public:
  SystemInformationWindow();
};

class EnvironmentInformationWindow : public FactPage {
 public:
  EnvironmentInformationWindow();
};

class ScreenInformationWindow : public FactPage {
 public:
  ScreenInformationWindow();
};

class GraphicsInformationWindow : public FactPage {
 public:
  GraphicsInformationWindow();
};

class InputSummaryInformationWindow : public FactPage {
 public:
  InputSummaryInformationWindow();
};

class InputTouchInformationWindow : public FactPage {
 public:
  InputTouchInformationWindow();
};

class InputAccelerationInformationWindow : public FactPage {
 public:
  InputAccelerationInformationWindow();
};

class SceneInformationWindow : public FactPage {
 public:
  SceneInformationWindow();
};

class PathInformationWindow : public FactPage {
 public:
  PathInformationWindow();
};

class TimeInformationWindow : public FactPage {
 public:
  TimeInformationWindow();
};

class WebPlayerInformationWindow : public FactPage {
 public:
  WebPlayerInformationWindow();
};

}  // namespace zt::debuglib
