/*
 * Drives the loading screen through one shared pointer, `ins`, which the other methods test before
 * touching the view. Open loads the package once, builds the view and puts it on the root; the
 * progress setters then turn counts or fractions into a bar value and a status text. Download
 * progress also goes to the funnel, with the tenths already sent kept in `reported` until the view
 * is opened or closed again. The dialogs are separate objects on the root and act through their
 * button handlers.
 */
#include "update/loading/hu_loading.hpp"

#include <cmath>
#include <limits>

#include "logging/log.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/text/composite_format.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/ui_package.hpp"
#include "sdk/init_sdk.hpp"
#include "update/check/game_version.hpp"
#include "update/check/gate_config.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/hooks.hpp"
#include "update/loading/loading_tips.hpp"
#include "util/device_util.hpp"

namespace zt::update {
namespace {

using platform::GRoot;

// floor(value) as a 32-bit integer, saturating, and 0 for NaN: a fraction of an empty total must
// not become undefined behaviour.
std::int32_t FloorToInt(double value) {
  // NaN compares false with everything, so it would slip past both range checks below and reach
  // the cast.
  if (std::isnan(value)) return 0;
  const double floored = std::floor(value);
  // Casting a double outside the target range is undefined, so the limits are handled before the
  // cast; infinity ends up at one of them.
  if (floored <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (floored >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(floored);
}

void QuitGame() {
  // Looked up at the click, so a hook installed after the dialog was shown is still used.
  if (Hooks().quitGame) {
    Hooks().quitGame();
  } else {
    platform::Application::Quit(0);
  }
}

}  // namespace

void HULoading::Open() {
  // A view disposed with the toolkit's stage (a restart) no longer shows: make a new one.
  if (ins && !ins->isDisposed()) return;
  ins = nullptr;
  if (!packageAdded) {
    platform::UIPackage::AddPackage(HotUpdate::kPackageName);
    HotUpdate::HotUpdateBinder::BindAll();
    // Set last, so that if adding or binding throws, the next Open tries again.
    packageAdded = true;
  }
  auto view = HotUpdate::UI_HotUpdate::CreateInstance();
  platform::Console().Log(view->TypeName());
  GRoot::inst().AddChild(view);
  view->MakeFullScreen();
  // Stored only once the view is complete: if creation throws, `ins` stays null and the view
  // counts as closed.
  ins = std::move(view);
  // Needed here as well as in Close, because a view disposed by a restart did not pass through
  // Close.
  reported = {};
}

void HULoading::Close() {
  if (!ins) return;
  // The local pointer keeps the view alive through removal and disposal, while `ins` is already
  // null, so a call arriving meanwhile sees a closed view.
  std::shared_ptr<HotUpdate::UI_HotUpdate> view = std::move(ins);
  ins = nullptr;
  GRoot::inst().RemoveChild(view.get());
  view->Dispose();
  reported = {};
}

void HULoading::SetLoadingTipUp(std::string_view text) {
  if (!ins) return;
  ins->m_txtUp->SetText(std::string(text));
  ins->m_txtUp->SetVisible(true);
}

void HULoading::SetLoadingTip(std::string_view id) {
  std::string tip = LoadingTip::GetTip(id);
  if (!ins) return;
  ins->m_textDown->SetText(std::move(tip));
  ins->m_textDown->SetVisible(true);
}

void HULoading::setProgress(double fraction) {
  if (!ins) return;
  ins->m_progressBar->SetValue(fraction * 100);
  ins->m_progressBar->SetVisible(true);
}

void HULoading::SetFileCheckPercent(std::int32_t count, std::int32_t total) {
  // Converting first avoids integer division, which would give 0 for 1 of 2 and is undefined for a
  // total of 0. As doubles, 0 of 0 is NaN, shown as "checking 0%".
  const double fraction = static_cast<double>(count) / static_cast<double>(total);
  setProgress(fraction);
  SetLoadingTipUp("checking " + formatPercent(fraction));
}

void HULoading::SetTransferPercent(std::int32_t count, std::int32_t total) {
  setProgress(static_cast<double>(count) / static_cast<double>(total));
  SetLoadingTipUp(platform::Format("transfer {0}/{1}", count, total));
}

void HULoading::SetLoadingPercent(double fraction, std::int64_t finishedSize, std::int64_t totalSize) {
  if (!ins) return;  // no progress report either: the reports belong to an open view
  const std::string text =
      GameVersion::IsWhiteDevice ? formatSize(finishedSize, totalSize) : formatPercent(fraction);
  setProgress(fraction);
  SetLoadingTipUp("downloading " + text);
  reportProgress(reported, fraction);
}

std::string HULoading::formatPercent(double fraction) {
  // Rounds down, so 0.999 shows "99%" and "100%" does not appear early.
  return std::to_string(FloorToInt(fraction * 100)) + "%";
}

std::string HULoading::formatSize(std::int64_t downloaded, std::int64_t total) {
  double done = static_cast<double>(downloaded);
  double all = static_cast<double>(total);
  const char* unit = "B";
  // The total picks the unit for both numbers, so they stay comparable: 1572864 of 10485760 gives
  // "1.50M/10.00M". The comparisons are strict: a total of exactly 1048576 is shown as "1024.00K".
  if (total > 1048576) {
    unit = "M";
    done /= 1048576;
    all /= 1048576;
  } else if (total > 1024) {
    unit = "K";
    done /= 1024;
    all /= 1024;
  }
  return platform::Format("{0:0.00}{1}/{2:0.00}{3}", done, unit, all, unit);
}

void HULoading::reportProgress(std::map<std::int32_t, bool>& marks, double fraction) {
  // Rounds down to a tenth, in percent: 0.37 gives 3, then 30. The product is 64-bit because a
  // saturated FloorToInt result times 10 would overflow 32 bits.
  const std::int64_t key = static_cast<std::int64_t>(FloorToInt(fraction * 10)) * 10;
  if (key > 100) {
    // Not marked: this repeats until 100 itself has been reported.
    if (!marks.count(100)) LossTrack::AddUpdateProgress(100);
    return;
  }
  const auto mark = static_cast<std::int32_t>(key);
  // Tenths that were jumped over are not made up for: going from 0.1 to 0.5 reports 10 and 50,
  // nothing between.
  if (marks.count(mark)) return;
  marks[mark] = true;
  LossTrack::AddUpdateProgress(mark);
}

void HULoading::AlertUpdateApp() {
  if (!ins) return;
  logging::Log::Info("CheckUpdate: UpdateApp");
  auto alert = HotUpdate::UI_Alert::CreateInstance();
  alert->m_content->SetText("Go to update app!");
  alert->m_btnLeft->SetTitle("Update");
  alert->m_btnLeft->onClick.Set([] {
    const std::string platformText = util::DeviceUtil::GetPlatformStr();
    // On a platform other than these two the key is null and the click does nothing. The store
    // address is read at the click, not when the dialog opens.
    const char* key = platformText == "IPHONE" ? "APPStore" : platformText == "ANDROID" ? "GPStore" : nullptr;
    if (!key) return;
    sdk::InitSdk::OpenBrowser(GateConfig::GetValue(key));
  });
  alert->m_btnRight->SetTitle("Contact GM");
  alert->m_btnRight->onClick.Clear();
  alert->m_btnClose->SetEnabled(true);
  alert->m_btnClose->onClick.Set(&QuitGame);
  // The dialog hangs on the root and `ins` does not refer to it, so Close does not remove it.
  GRoot::inst().AddChild(alert);
}

void HULoading::AlertLoginFailed(std::string_view errCode) {
  if (!ins) return;
  logging::Log::Info("LoginFailed~~~!!!");
  auto alert = HotUpdate::UI_Alert::CreateInstance();
  alert->m_content->SetText(LoadingTip::GetTip("login_failed") + "errCode:" + std::string(errCode));
  alert->m_btnLeft->SetTitle("ReLogin");
  // The dialog owns the button and the button owns this handler; capturing a shared_ptr would
  // close the circle and keep the dialog alive.
  std::weak_ptr<HotUpdate::UI_Alert> weak = alert;
  alert->m_btnLeft->onClick.Set([weak] {
    GameVersion::CheckUpdate();
    // The new check runs first, so the dialog may be gone by now; lock then returns null and the
    // removal is skipped.
    if (auto dialog = weak.lock()) {
      GRoot::inst().RemoveChild(dialog.get());
      dialog->Dispose();
    }
  });
  alert->m_btnRight->SetTitle("Contact GM");
  alert->m_btnRight->onClick.Clear();
  alert->m_btnClose->SetEnabled(true);
  alert->m_btnClose->onClick.Set(&QuitGame);
  GRoot::inst().AddChild(alert);
  alert->MakeFullScreen();
}

void HULoading::ClosePlay() {
  // Unlike the setters, this treats a closed view as an error, so it has to be called before
  // Close.
  if (!ins) throw std::logic_error("HULoading.ClosePlay: the loading view is not open");
  if (ins->m_closeTips) ins->m_closeTips->Play();
}

}  // namespace zt::update
