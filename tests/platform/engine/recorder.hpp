#pragma once
// A component that writes every engine callback it receives to a shared log as "<tag>.<callback>".
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"

namespace zt::testing {

// Fixtures list this base before EngineTest, so the log outlives the engine's final OnDestroy calls.
struct RecordLog {
  std::vector<std::string> log;
};

class Recorder : public platform::Component {
 public:
  Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override {
    if (logGui) Note("OnGUI");
  }
  void FixedUpdate() override {
    if (logFixedSteps) Note("FixedUpdate");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const std::string& what) { log_.push_back(tag_ + "." + what); }
  std::function<void()> onUpdate;
  bool logFixedSteps = false;  // off by default: fixed steps depend on the frame deltas
  bool logGui = false;         // off by default: most tests follow the update phases only

 private:
  std::vector<std::string>& log_;
  std::string tag_;
};

}  // namespace zt::testing
