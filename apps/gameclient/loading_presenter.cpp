/*
 * Runs at the end of each frame and mirrors the loading view and its dialogs to the terminal. Each
 * pass draws the view first, then looks for alerts among the root's children and handles those not
 * met before. Handling a dialog prints it and then either presses its left button or fails the
 * application, as the policy says. The texts last printed, the dialogs already met and the presses
 * used carry over from frame to frame.
 */
#include "loading_presenter.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/application.hpp"
#include "platform/ui/g_root.hpp"
#include "terminal_status.hpp"
#include "update/loading/hu_loading.hpp"

namespace zt::gameclient {

using update::HULoading;
using update::HotUpdate::UI_Alert;

LoadingPresenter::LoadingPresenter(std::FILE* out, Mode mode, DialogPolicy policy)
    : out_(out), mode_(mode), policy_(policy) {}

LoadingPresenter::~LoadingPresenter() {
  // The engine can be gone before the presenter, so the pointer is only compared until it proves
  // to be the current engine.
  if (engine_ && platform::Engine::CurrentOrNull() == engine_) engine_->RemoveFrameHook(hook_);
  TerminalStatus::Release();
}

LoadingPresenter::Mode LoadingPresenter::ModeFor(std::FILE* out, bool quiet) {
  return !quiet && isatty(fileno(out)) ? Mode::InPlace : Mode::PlainLines;
}

void LoadingPresenter::Attach(platform::Engine& engine) {
  engine_ = &engine;
  hook_ = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { Present(); });
}

std::string LoadingPresenter::BarText(double value) {
  constexpr int kWidth = 20;
  // NaN is replaced first because clamp does not catch it, and converting NaN to int is undefined.
  const double clamped = std::isnan(value) ? 0 : std::clamp(value, 0.0, 100.0);
  // Both conversions round down: 99.9 gives 19 of 20 marks and 99%, so a full bar appears only at
  // 100.
  const int filled = static_cast<int>(clamped / 100 * kWidth);
  return "[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "] " +
         std::to_string(static_cast<int>(clamped)) + "%";
}

void LoadingPresenter::Present() {
  PresentView();
  // Collected before any is handled, since pressing a button may change the list of children being
  // walked.
  std::vector<std::shared_ptr<UI_Alert>> dialogs;
  for (const auto& child : platform::GRoot::inst().children())
    if (auto alert = std::dynamic_pointer_cast<UI_Alert>(child)) dialogs.push_back(alert);
  seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [](const auto& w) { return w.expired(); }),
              seen_.end());
  for (const auto& dialog : dialogs) {
    const bool known =
        std::any_of(seen_.begin(), seen_.end(), [&](const auto& w) { return w.lock() == dialog; });
    if (known) continue;
    // Remembered by weak reference: a dialog that stays open for many frames is printed and acted
    // on once, and a closed one is not kept alive.
    seen_.push_back(dialog);
    PresentDialog(dialog);
    if (platform::Application::QuitRequested()) return;
  }
}

void LoadingPresenter::PresentView() {
  if (mode_ == Mode::DialogsOnly) return;
  const auto& view = HULoading::ins;
  std::string upper = view && view->m_txtUp->visible() ? view->m_txtUp->text() : "";
  std::string lower = view && view->m_textDown->visible() ? view->m_textDown->text() : "";
  if (mode_ == Mode::InPlace) {
    std::vector<std::string> lines;
    if (view) {
      lines.push_back(upper);
      // A hidden bar still yields an empty line, so the block keeps its three lines while the view
      // exists; with no view the list is empty.
      lines.push_back(view->m_progressBar->visible() ? BarText(view->m_progressBar->value()) : "");
      lines.push_back(lower);
    }
    TerminalStatus::Show(out_, lines);
    return;
  }
  if (upper != lastUpper_ && !upper.empty()) std::fprintf(out_, "[loading] %s\n", upper.c_str());
  if (lower != lastLower_ && !lower.empty()) std::fprintf(out_, "[tip] %s\n", lower.c_str());
  std::fflush(out_);
  // Stored even when empty, so a text that vanishes and later returns is printed again.
  lastUpper_ = std::move(upper);
  lastLower_ = std::move(lower);
}

void LoadingPresenter::PresentDialog(const std::shared_ptr<UI_Alert>& dialog) {
  const std::string content = dialog->m_content->text();
  const std::string left = dialog->m_btnLeft->title();
  TerminalStatus::PrintAbove(out_, [&] {
    std::fprintf(out_, "[dialog] %s\n[dialog] buttons: [%s] [%s] [x]\n", content.c_str(), left.c_str(),
                 dialog->m_btnRight->title().c_str());
    std::fflush(out_);
  });
  // The count runs over all dialogs of the presenter's life, not per dialog: with relogin:2 the
  // first two ReLogin dialogs are pressed and the third ends the run.
  if (policy_.kind == DialogPolicy::Kind::Relogin && left == "ReLogin" && relogins_ < policy_.relogins) {
    ++relogins_;
    TerminalStatus::PrintAbove(out_, [&] {
      std::fprintf(out_, "[dialog] pressing ReLogin (%d of %d)\n", relogins_, policy_.relogins);
      std::fflush(out_);
    });
    dialog->m_btnLeft->Click();
    return;
  }
  platform::Application::Fail("dialog: " + content);
}

}  // namespace zt::gameclient
