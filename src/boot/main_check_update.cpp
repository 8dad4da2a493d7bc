// The start routines and the version-check start of Main.
#include <exception>

#include "boot/boot_trace.hpp"
#include "boot/end_run.hpp"
#include "boot/main.hpp"
#include "boot/resource_access.hpp"
#include "boot/version_check.hpp"
#include "logging/crash_reporter.hpp"
#include "logging/log.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/ui/g_root.hpp"
#include "update/check/game_version.hpp"
#include "update/check/gate_config.hpp"
#include "update/loading/hu_loading.hpp"

namespace zt::boot {

using update::HULoading;

// The design ratio is 750 / 1334, about 0.562. A 1536 x 2048 root gives 0.75 and matches the
// height; 1080 x 2340 gives about 0.46 and matches the width. An exactly equal ratio takes the
// width, as does a 0 x 0 root, whose NaN ratio fails the comparison.
platform::ScreenMatchMode ScreenMatchFor(float width, float height) {
  constexpr float kDesignRatio = static_cast<float>(kDesignWidth) / static_cast<float>(kDesignHeight);
  const float ratio = width / height;
  return ratio > kDesignRatio ? platform::ScreenMatchMode::MatchHeight
                              : platform::ScreenMatchMode::MatchWidth;
}

void Main::setScreenMatch() {
  sArea = platform::Screen::SafeArea();
  auto& root = platform::GRoot::inst();
  root.SetContentScaleFactor(kDesignWidth, kDesignHeight, ScreenMatchFor(root.width(), root.height()));
}

namespace {

void LoadingTip(std::string_view text) {
  RecordStep("HULoading.SetLoadingTipUp", text);
  HULoading::SetLoadingTipUp(text);
}

}  // namespace

// A restart does not come back here: DelayCheckUpdate calls CheckUpdate directly, and the
// hot-update path repeats the search strategy and the manifest preload itself.
void Main::StartCheckUpdate() {
  LoadingTip("init sdk");
  LoadingTip("init filesystem");
  platform::Console().Log("========InitMain===========");
  update::GameVersion::Country = update::GateConfig::GetCountry();
  RecordStep("GateConfig.GetCountry", update::GameVersion::Country);
  CreateResourceRoots();
  SetFileSearchStrategy();
  // The global edition starts the crash reporter later, when the check's answer allows it.
  if (platform::Application::Identifier() != update::GameVersion::GlobalPackageIdentifier) {
    RecordStep("BuglyTool.InitBuglySDK");
    logging::BuglyTool::Instance().InitBuglySDK();
  }
  LoadingTip("init manifest");
  PreloadManifest();
  LoadingTip("check downloading");
  boot::CheckUpdate();
}

// The handle is taken by value so that the suspended routine owns its copy; the component may be
// destroyed during the wait.
platform::Routine PlayTipsInternational(platform::Handle<Main> main) {
  co_await platform::WaitSeconds{0.5};
  if (!main) co_return;
  // Start has already returned by now, so its catch cannot see what is thrown here.
  try {
    main->setScreenMatch();
    RecordStep("HULoading.Open");
    HULoading::Open();
    main->StartCheckUpdate();
  } catch (const std::exception& error) {
    EndRunOnError("boot", error);
  }
}

platform::Routine PlayTips(platform::Handle<Main> main) {
  if (!main) co_return;
  main->setScreenMatch();
  RecordStep("HULoading.Open");
  HULoading::Open();
  co_await platform::WaitSeconds{3.0};
  RecordStep("HULoading.ClosePlay");
  HULoading::ClosePlay();
  co_await platform::WaitSeconds{1.0};
  // Nothing touches the component between the two waits, so one test after both, 4 s in all, is
  // enough.
  if (!main) co_return;
  try {
    main->StartCheckUpdate();
  } catch (const std::exception& error) {
    EndRunOnError("boot", error);
  }
}

}  // namespace zt::boot
