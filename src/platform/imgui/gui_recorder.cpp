/*
 * Keeps the GUI input and output of one pass at a time for the single recorder that Gui draws to.
 * Scripts queue up for the next pass, controls take them while being recorded into current_, and
 * the engine's Gui phase hook ends the pass: the record moves to last_, where the lookups read it,
 * and scripts nobody took are kept as text. The engine is held by reference and must outlive the
 * recorder.
 */
#include "platform/imgui/gui_recorder.hpp"

#include <stdexcept>

namespace zt::platform::imgui {
namespace {

GuiRecorder* s_current = nullptr;

// std::to_string prints six decimals, so the point 1.5,2 reads 1.500000,2.000000.
std::string PointText(glm::vec2 point) {
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

}  // namespace

GuiRecorder::GuiRecorder(Engine& engine) : engine_(engine) {
  // Checked before the hook is added, so a refused second recorder leaves nothing registered with
  // the engine.
  if (s_current != nullptr) throw std::logic_error("a GUI recorder exists already");
  hook_ = engine_.AddFrameHook(FramePhase::Gui, [this] { EndPass(); });
  s_current = this;
}

GuiRecorder::~GuiRecorder() {
  // The hook holds this object's pointer and must not run once it is gone.
  engine_.RemoveFrameHook(hook_);
  s_current = nullptr;
}

GuiRecorder* GuiRecorder::CurrentOrNull() {
  return s_current;
}

// The pointers lead into last_, so they are good only until the next pass ends.
std::vector<const DrawnControl*> GuiRecorder::Find(ControlKind kind,
                                                   std::optional<std::string_view> text) const {
  std::vector<const DrawnControl*> found;
  for (const DrawnControl& control : last_)
    if (control.kind == kind && (!text || control.text == *text)) found.push_back(&control);
  return found;
}

const DrawnControl* GuiRecorder::First(ControlKind kind, std::string_view text) const {
  const std::vector<const DrawnControl*> found = Find(kind, text);
  return found.empty() ? nullptr : found.front();
}

std::vector<std::string> GuiRecorder::Texts(ControlKind kind) const {
  std::vector<std::string> texts;
  for (const DrawnControl& control : last_)
    if (control.kind == kind) texts.push_back(control.text);
  return texts;
}

bool GuiRecorder::Drew(std::string_view text) const {
  for (const DrawnControl& control : last_) {
    if (control.text == text) return true;
    for (const std::string& item : control.items)
      if (item == text) return true;
  }
  return false;
}

void GuiRecorder::Press(std::string text) {
  scripts_.push_back({ScriptKind::Press, std::move(text)});
}
void GuiRecorder::Hold(std::string text) {
  scripts_.push_back({ScriptKind::Hold, std::move(text)});
}
void GuiRecorder::Toggle(std::string text) {
  scripts_.push_back({ScriptKind::Toggle, std::move(text)});
}
void GuiRecorder::Pick(std::string item) {
  scripts_.push_back({ScriptKind::Pick, std::move(item)});
}

void GuiRecorder::Slide(int index, float value) {
  Script script{ScriptKind::Slide, {}};
  script.index = index;
  script.value = value;
  scripts_.push_back(script);
}

void GuiRecorder::Scroll(int index, glm::vec2 position) {
  Script script{ScriptKind::Scroll, {}};
  script.index = index;
  script.point = position;
  scripts_.push_back(script);
}

void GuiRecorder::Drag(int id, glm::vec2 from, glm::vec2 delta) {
  Script script{ScriptKind::Drag, {}};
  script.index = id;
  script.point = from;
  script.delta = delta;
  scripts_.push_back(script);
}

std::string GuiRecorder::Script::Describe() const {
  switch (kind) {
    case ScriptKind::Press:
      return "Press " + text;
    case ScriptKind::Hold:
      return "Hold " + text;
    case ScriptKind::Toggle:
      return "Toggle " + text;
    case ScriptKind::Pick:
      return "Pick " + text;
    case ScriptKind::Slide:
      return "Slide " + std::to_string(index) + " to " + std::to_string(value);
    case ScriptKind::Scroll:
      return "Scroll " + std::to_string(index) + " to " + PointText(point);
    case ScriptKind::Drag:
      return "Drag window " + std::to_string(index) + " from " + PointText(point);
  }
  return "?";
}

void GuiRecorder::Record(DrawnControl control) {
  // The innermost open window owns the control.
  control.window = windows_.empty() ? -1 : windows_.back().id;
  control.skin = skin_;
  control.matrix = matrix_;
  current_.push_back(std::move(control));
}

void GuiRecorder::EndPass() {
  last_ = std::move(current_);
  // A moved-from vector has no promised content, so it is emptied before the next pass records
  // into it.
  current_.clear();
  unused_.clear();
  // Scripts live for one pass only; what is left is described before the queue is dropped.
  for (const Script& script : scripts_) unused_.push_back(script.Describe());
  scripts_.clear();
  windows_.clear();
  // Back to 0 so that slider and scroll view indexes start over in each pass.
  sliders_ = 0;
  scrollViews_ = 0;
  ++passes_;
}

}  // namespace zt::platform::imgui
