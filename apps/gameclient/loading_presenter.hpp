#pragma once
// Shows the loading view in the terminal, once per frame: the upper status line, a progress bar
// and the lower tip line, redrawn in place on a terminal, or as plain lines (one per change) when
// the output is not a terminal or the runner is quiet. Dialogs print as their text and buttons,
// and then the dialog policy acts, so a failed start-up always ends with a message.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dialog_policy.hpp"
#include "platform/engine/engine.hpp"

namespace zt::update::HotUpdate {
class UI_Alert;
}

namespace zt::gameclient {

class LoadingPresenter {
 public:
  // DialogsOnly: the view's lines are not shown; dialogs still are, since the run acts on them.
  enum class Mode { InPlace, PlainLines, DialogsOnly };

  LoadingPresenter(std::FILE* out, Mode mode, DialogPolicy policy);
  ~LoadingPresenter();
  LoadingPresenter(const LoadingPresenter&) = delete;
  LoadingPresenter& operator=(const LoadingPresenter&) = delete;

  // In place on a terminal unless quiet.
  static Mode ModeFor(std::FILE* out, bool quiet);

  // Presents at the end of every frame of `engine` from now on.
  void Attach(platform::Engine& engine);
  // Presents the current view and dialogs (what the frame hook calls).
  void Present();

  // "[#########...........] 45%" for a bar value of 0..100 (clamped; NaN is empty).
  static std::string BarText(double value);

 private:
  void PresentView();
  void PresentDialog(const std::shared_ptr<update::HotUpdate::UI_Alert>& dialog);

  std::FILE* out_;
  Mode mode_;
  DialogPolicy policy_;
  int relogins_ = 0;
  std::string lastUpper_, lastLower_;
  std::vector<std::weak_ptr<update::HotUpdate::UI_Alert>> seen_;
  platform::Engine* engine_ = nullptr;
  platform::Engine::HookId hook_ = 0;
};

}  // namespace zt::gameclient
