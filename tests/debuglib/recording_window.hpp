#pragma once
// A debugger tab that notes every call it gets, as "<name>.<call>", into a shared list.
#include <string>
#include <vector>

#include "debuglib/debugger_window.hpp"

namespace zt::debuglib {

class RecordingWindow : public IDebuggerWindow {
 public:
  RecordingWindow(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void Initialize(const DebuggerWindowArgs& args) override {
    Note("Initialize");
    this->args = args;
  }
  void Shutdown() override { Note("Shutdown"); }
  void OnEnter() override { Note("OnEnter"); }
  void OnLeave() override { Note("OnLeave"); }
  void OnUpdate(float, float) override { Note("OnUpdate"); }
  void OnDraw() override { Note("OnDraw"); }

  DebuggerWindowArgs args;

 private:
  void Note(const char* call) { log_.push_back(name_ + "." + call); }
  std::string name_;
  std::vector<std::string>& log_;
};

}  // namespace zt::debuglib
