#pragma once
// The headless immediate-mode GUI: records every control of a GUI pass and answers the controls
// from scripts that tests set for the next pass. The record of the last finished pass stays for
// reading; it never goes to the call trace (it is per-frame work). One recorder at a time, bound
// to an engine, whose GUI phase ends each pass.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/imgui/gui_types.hpp"

namespace zt::platform::imgui {

class GuiRecorder {
 public:
  // Throws std::logic_error while another recorder exists.
  explicit GuiRecorder(Engine& engine);
  ~GuiRecorder();
  GuiRecorder(const GuiRecorder&) = delete;
  GuiRecorder& operator=(const GuiRecorder&) = delete;

  static GuiRecorder* CurrentOrNull();

  // The controls of the last finished pass, in drawing order.
  const std::vector<DrawnControl>& LastPass() const { return last_; }
  std::uint64_t PassCount() const { return passes_; }
  // Controls of the last pass of `kind`, optionally only those with exactly `text`.
  std::vector<const DrawnControl*> Find(ControlKind kind, std::optional<std::string_view> text = {}) const;
  // The first control of the last pass of `kind` with `text`, or null.
  const DrawnControl* First(ControlKind kind, std::string_view text) const;
  // Texts of the controls of `kind` in the last pass.
  std::vector<std::string> Texts(ControlKind kind) const;
  // Whether any control of the last pass shows `text` (as its text or one of its items).
  bool Drew(std::string_view text) const;

  // Input for the next pass. Each script is used by the first control that matches it.
  void Press(std::string text);                // a Button answers true
  void Hold(std::string text);                 // a RepeatButton answers true
  void Toggle(std::string text);               // a Toggle answers the opposite of its value
  void Pick(std::string item);                 // a Toolbar or SelectionGrid answers the item's index
  void Slide(int index, float value);          // the index-th slider of the pass answers the value
  void Scroll(int index, glm::vec2 position);  // the index-th scroll view answers the position
  // Drags window `id` from `from` (window coordinates) by `delta`; only a press inside the drag
  // region the window gave moves it.
  void Drag(int id, glm::vec2 from, glm::vec2 delta);
  // Scripts that no control of the last pass used.
  std::vector<std::string> Unused() const { return unused_; }

 private:
  friend class Gui;
  enum class ScriptKind { Press, Hold, Toggle, Pick, Slide, Scroll, Drag };
  struct Script {
    ScriptKind kind;
    std::string text;
    int index = 0;
    glm::vec2 point{0, 0};
    glm::vec2 delta{0, 0};
    float value = 0;
    std::string Describe() const;
  };
  struct OpenWindow {
    int id;
    std::optional<Rect> dragRegion;
  };

  void Record(DrawnControl control);
  // Takes the first script of `kind` that `match` accepts.
  template <class Match>
  std::optional<Script> Take(ScriptKind kind, Match match) {
    for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
      if (it->kind == kind && match(*it)) {
        Script script = *it;
        scripts_.erase(it);
        return script;
      }
    }
    return std::nullopt;
  }
  void EndPass();

  Engine& engine_;
  Engine::HookId hook_;
  std::vector<DrawnControl> current_;
  std::vector<DrawnControl> last_;
  std::deque<Script> scripts_;
  std::vector<std::string> unused_;
  std::vector<OpenWindow> windows_;
  int sliders_ = 0;
  int scrollViews_ = 0;
  std::uint64_t passes_ = 0;
  const GuiSkin* skin_ = nullptr;
  glm::mat4 matrix_{1.0f};
};

}  // namespace zt::platform::imgui
