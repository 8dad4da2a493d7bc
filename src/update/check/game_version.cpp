/*
 * Runs the start-up version check as a chain of static steps over one shared state. CheckUpdate
 * prepares the versions and posts the request; OnReply stores the gate's answer; OnCheckResult
 * then leads to ActOnUpdateType or to the failure path, which retries or ends in a dialog.
 * Exceptions from the setup and from the reply's handling also arrive at OnCheckResult, so they
 * are treated like network errors. The generation taken at the start travels with the request, and
 * a result whose generation is no longer current is dropped.
 */
#include "update/check/game_version.hpp"

#include <exception>
#include <stdexcept>

#include "logging/crash_reporter.hpp"
#include "logging/log.hpp"
#include "net/network_manager.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/web/body_quote.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/init_sdk.hpp"
#include "update/check/check_update_request.hpp"
#include "update/check/gate_config.hpp"
#include "update/check/gate_reply.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/hooks.hpp"
#include "update/loading/hu_loading.hpp"
#include "update/versions/version_files.hpp"
#include "util/device_util.hpp"

namespace zt::update {
namespace {

using logging::Log;
using sdk::InitSdk;

std::string ErrorText(const std::exception& e) {
  std::string text = e.what();
  // The text must not be empty: OnCheckResult takes an empty error for success.
  return text.empty() ? std::string("unknown error") : text;
}

std::string CheckUpdateUrl() {
  return util::Shown(GateConfig::GateUrl()) + std::string(GameVersion::CheckUpdatePath);
}

bool IsGlobalPackage() {
  return platform::Application::Identifier() == GameVersion::GlobalPackageIdentifier;
}

void Analytics(const char* event) {
  InitSdk::AFEvent(std::string(event), std::string(), std::string());
}

void LoginStep(const char* step, const std::string& failedUrl = {}, const std::string& failedText = {}) {
  const std::string none;
  InitSdk::AFLoginEvent(std::string(step), none, none, none, failedUrl, failedText);
}

void ReportCheckEnd() {
  LossTrack::Add(LossReason::check_update_end, std::string("1"));
}

void GotoGame() {
  if (Hooks().gotoGame) Hooks().gotoGame();
}

}  // namespace

void GameVersion::CheckUpdate() {
  const std::uint64_t generation = restartGeneration_;
  try {
    HULoading::Open();
    // Must come before initVars, which reads both versions this step sets.
    checkDelOldRes();
    initVars();
    processUpdateCheck(generation);
  } catch (const std::exception& e) {
    // A failure before the request is sent also uses up one of the retries.
    OnCheckResult(generation, ErrorText(e));
  }
}

void GameVersion::ResetTrackState() {
  IsFirstCheck = true;
}

bool GameVersion::IsWindows() {
  // Only a true answer is remembered; until then the platform is asked at each call.
  if (!_isWindowsOrEditor) _isWindowsOrEditor = util::DeviceUtil::GetPlatformStr() == "WINDOWS";
  return _isWindowsOrEditor;
}

GameVersion::NullableText GameVersion::VersionHost() {
  return GateConfig::VersionHostFor(IsWhiteDevice);
}

void GameVersion::checkDelOldRes() {
  UpgradeCheck check = VersionFiles::CheckDelOldRes();
  LocalVersion = std::move(check.localVersion);
  InAppVersion = std::move(check.inAppVersion);
}

void GameVersion::initVars() {
  // Only the third numbers decide, not the whole versions.
  if (LocalVersion->Fix < InAppVersion->Fix) LocalVersion = std::make_shared<Version>(*InAppVersion);
  platform::Console().Log("initVars    " + LocalVersion->String + "             " + InAppVersion->String);
  RemoteVersion.reset();
  UpdateType = update::UpdateType::NoUpdate;
  IsWhiteDevice = false;
  InitSdk::LocalVersion = LocalVersion->String;
  // Filled only while empty, so later checks keep the value already there.
  if (InitSdk::PkgVersion.empty()) InitSdk::PkgVersion = InAppVersion->String;
}

void GameVersion::processUpdateCheck(std::uint64_t generation) {
  HULoading::SetLoadingTipUp("check version");
  HULoading::SetLoadingTip("check_version");
  // A failed check leaves the flag set, so its retry reports the begin step again.
  if (IsFirstCheck) LossTrack::Add(LossReason::check_update_begin, std::string("1"));
  Analytics("check_update_begin");
  LoginStep("15_check_update_begin");
  requestUpdateInfo(generation);
}

void GameVersion::requestUpdateInfo(std::uint64_t generation) {
  const std::string url = CheckUpdateUrl();
  Log::Info("GateUrl: {0}", url);
  CheckUpdateRequest request;
  request.deviceId = util::DeviceUtil::GetDeviceId();
  request.deviceOs = util::DeviceUtil::GetDeviceOS();
  request.version = LocalVersion->String;
  request.pkgVersion = InAppVersion->String;
  request.identifier = platform::Application::Identifier();
  request.needDeviceCount = IsGlobalPackage();
  const std::string body = CheckUpdateBody(request);
  platform::Console().Log(body);
  net::NetworkManager* manager = net::NetworkManager::Instance.Get();
  // Caught in CheckUpdate, which turns it into a failed check.
  if (manager == nullptr) throw std::runtime_error("no network manager to reach the gate");
  manager->PostJson(
      url, body,
      [generation](const std::string& error, const std::string& text) { OnReply(generation, error, text); },
      CheckUpdateTimeoutSeconds);
}

void GameVersion::OnReply(std::uint64_t generation, const std::string& error, const std::string& body) {
  // The gate's body is the peer's: its start and length are enough to tell what came back.
  platform::Console().Log(platform::QuoteBodyForLog(body));
  platform::Console().Log(error);
  // Tested before anything is stored, so an old reply cannot overwrite the state of the new run.
  if (generation != restartGeneration_) {
    Log::Warning("GameVersion: a gate reply from before the restart is dropped");
    return;
  }
  if (!error.empty()) {
    OnCheckResult(generation, error);
    return;
  }
  std::string failure;
  try {
    if (GateConfig::IsRussianProduction()) RuLine = GateConfig::RuLine();
    // Checked as a whole first: a bad reply changes none of the state.
    const GateReply reply = ParseGateReply(body);
    IsWhiteDevice = reply.isWhiteDevice;
    UpdateType = reply.updateType;
    RemoteVersion = std::make_shared<Version>(reply.target);
    FormalServer = reply.server;
    PreReleaseVersion = std::make_shared<Version>(reply.preDownload);
    // Without a country in the reply, the current one stays.
    if (reply.country) {
      Country = *reply.country;
      platform::Console().Log("SetCountry: " + Country);
      GateConfig::SetCountry(Country);
    }
    if (reply.googleDeviceCount) {
      GoogleDeviceCount = *reply.googleDeviceCount;
      const bool global = IsGlobalPackage();
      platform::Console().Log("GoogleDeviceCount: " + std::to_string(GoogleDeviceCount) +
                              "   stage:" + InitSdk::Stage + "  isGlobalPkg:" + (global ? "True" : "False"));
      // The limit itself is included: 99000 starts the reporter, 99001 does not. A reply without a
      // count leaves it alone.
      if (GoogleDeviceCount <= CrashReporterDeviceLimit && global)
        logging::BuglyTool::Instance().InitBuglySDK();
    }
  } catch (const std::exception& e) {
    // Only noted here; the single call below then passes on success and failure alike.
    failure = ErrorText(e);
  }
  OnCheckResult(generation, failure);
}

void GameVersion::OnCheckResult(std::uint64_t generation, const std::string& error) {
  // CheckUpdate's own catch comes here without passing OnReply, so the generation is tested here
  // as well.
  if (generation != restartGeneration_) return;
  std::string failure = error;
  if (failure.empty()) {
    try {
      OnGateAnswered();
      return;
    } catch (const std::exception& e) {
      // An answer that could not be acted on goes down the same path as a failed request.
      failure = ErrorText(e);
    }
  }
  try {
    OnRequestFailed(failure);
  } catch (const std::exception& e) {
    // The failure path often trips over the same cause (a missing file): name it once.
    const std::string then = ErrorText(e);
    ShowFailureDialog(then == failure ? failure : failure + " (then: " + then + ")");
  }
}

void GameVersion::OnRequestFailed(const std::string& error) {
  Log::Warning("CheckUpdate failed: {0}", error);
  // Reported before UseNextHost below, so the URL is the one that failed.
  LoginStep("20_check_update_fail", CheckUpdateUrl(), error);
  HULoading::SetLoadingTipUp("retry check version");
  GateConfig::CleanCountryInfo();
  GateConfig::UseNextHost();
  // The first failure finds 0, the second 1 and the third 2, each starting a retry; the fourth
  // finds 3 and shows the dialog.
  if (retryCount < MaxRetries) {
    retryCount += 1;
    StartOnBoot(retryCheck(restartGeneration_));
  } else {
    ShowFailureDialog(error);
  }
}

void GameVersion::ShowFailureDialog(const std::string& error) {
  // A check started after the dialog gets its full number of retries again.
  retryCount = 0;
  try {
    // Without the view the dialog cannot show: end the run with the reason instead of waiting.
    if (!HULoading::IsOpen()) throw std::runtime_error("the loading view is not open");
    HULoading::AlertLoginFailed(error);
  } catch (const std::exception& e) {
    const std::string reason = "version check failed: " + error + "; no failure dialog: " + ErrorText(e);
    Log::Error(reason);
    platform::Application::Fail(reason);
  }
}

void GameVersion::OnGateAnswered() {
  InitSdk::Init();
  Analytics("check_update_end");
  LoginStep("25_check_update_end");
  LossTrack::AddEvent(std::string("connect_gate"), GateConfig::GateHost(), std::string());
  retryCount = 0;
  // In this mode the gate's update type is not acted on: the game is entered whatever it says.
  if (resources::ResMgr::IsReadDirect()) {
    GotoGame();
    return;
  }
  ActOnUpdateType();
  ReportCheckEnd();
}

void GameVersion::ActOnUpdateType() {
  switch (UpdateType) {
    case update::UpdateType::NoUpdate:
      Log::Warning("不需要更新");
      HULoading::SetLoadingTipUp("enter game");
      // Must precede the clearing of the flag it depends on.
      if (IsFirstCheck) ReportCheckEnd();
      IsFirstCheck = false;
      GotoGame();
      return;
    case update::UpdateType::ForceUpdate:
      Log::Warning("强制更包");
      HULoading::SetLoadingTipUp("update app");
      // Neither the game nor a download is started here, and IsFirstCheck stays set, so a later
      // check reports its begin step again.
      HULoading::AlertUpdateApp();
      if (IsFirstCheck) ReportCheckEnd();
      return;
    case update::UpdateType::PreHotUpdate:
      Log::Warning("静默下载");
      HULoading::SetLoadingTipUp("download extra pack");
      if (IsFirstCheck) ReportCheckEnd();
      IsFirstCheck = false;
      // The game is not entered from here; what follows is up to the routine, as with the hot
      // update below.
      StartOnBoot(preUpdate());
      return;
    case update::UpdateType::HotUpdate:
      Log::Warning("正常热更");
      HULoading::SetLoadingTipUp("begin downloading");
      if (IsFirstCheck) ReportCheckEnd();
      IsFirstCheck = false;
      StartOnBoot(hotUpdate());
      return;
  }
  // Any other value: the start-up stays at the loading view.
  ReportCheckEnd();
  Log::Warning("Invalid UpdateType: {0}", static_cast<std::int32_t>(UpdateType));
}

void GameVersion::StartOnBoot(platform::Routine routine) {
  // The hook may be unset or give null. Both throw, and OnCheckResult turns the error into a retry
  // or a dialog.
  platform::Component* host = Hooks().bootComponent ? Hooks().bootComponent() : nullptr;
  if (host == nullptr) throw std::runtime_error("no boot component to run the version check's routines");
  host->StartRoutine(std::move(routine));
}

platform::Routine GameVersion::retryCheck(std::uint64_t generation) {
  co_await platform::WaitSeconds{RetryDelaySeconds};
  // A restart may have begun during the wait; this retry would then run beside the new game's own
  // check.
  if (generation != restartGeneration_) co_return;
  CheckUpdate();
}

void GameVersion::ResetForTests() {
  LocalVersion.reset();
  InAppVersion.reset();
  RemoteVersion.reset();
  FormalServer.reset();
  PreReleaseVersion.reset();
  IsWhiteDevice = false;
  UpdateType = update::UpdateType::NoUpdate;
  Country.clear();
  GoogleDeviceCount = 0;
  RuLine.reset();
  IsFirstCheck = true;
  retryCount = 0;
  _isWindowsOrEditor = false;
  // Counted up, not set to 0, so replies and retries still pending from an earlier test no longer
  // match.
  ++restartGeneration_;
}

}  // namespace zt::update
