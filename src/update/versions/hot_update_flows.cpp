/*
 * Ties the version list, the downloads and the saved version files into flows that end in a
 * restart. HotUpdate prepares a list, downloads what it needs and finishes; PreUpdate starts
 * either a background download or, when nothing is left to fetch, the transfer, both under
 * Reported. The version files are saved only after the content is in place, so a run that stops
 * earlier has not recorded the target as installed.
 */
#include "update/versions/hot_update_flows.hpp"

#include <filesystem>
#include <memory>

#include "logging/log.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/time.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/init_sdk.hpp"
#include "update/check/game_version.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/hooks.hpp"
#include "update/loading/hu_loading.hpp"
#include "update/versions/downloader.hpp"
#include "update/versions/file_version_list.hpp"
#include "update/versions/version_files.hpp"
#include "util/file_ops.hpp"
#include "util/md5.hpp"

namespace zt::update {
namespace {

using logging::Log;

void Analytics(const char* event) {
  sdk::InitSdk::AFEvent(std::string(event), std::string(), std::string());
}

void LoginStep(const char* step) {
  const std::string none;
  sdk::InitSdk::AFLoginEvent(std::string(step), none, none, none, none, none);
}

void Funnel(LossReason reason) {
  LossTrack::Add(reason, std::string("1"));
}

platform::Component* BootComponent() {
  platform::Component* host = Hooks().bootComponent ? Hooks().bootComponent() : nullptr;
  if (host == nullptr) throw std::runtime_error("no boot component to run the update flows");
  return host;
}

std::filesystem::path PreHotUpdateFolder() {
  return resources::KResourceModule::DocumentPath() + std::string(VersionFiles::PreHotUpdateDir);
}

void ShowDownloadProgress(Downloader& d) {
  // A total of 0 bytes shows the bar full instead of dividing by zero; 25 of 100 bytes give 0.25.
  const float fraction =
      d.TotalSize > 0 ? static_cast<float>(d.FinishedSize) / static_cast<float>(d.TotalSize) : 1.0f;
  HULoading::SetLoadingPercent(fraction, d.FinishedSize, d.TotalSize);
}

// Holds the list by value in its own frame, because PreUpdate can end while the transfers still
// run. No finish callback is given: the files stay in their folder until a later PreUpdate finds
// nothing left to fetch.
platform::Routine BackgroundDownload(std::shared_ptr<FileVersionList> list) {
  co_await list->Download(nullptr, nullptr, HotUpdateFlows::ParallelDownloads);
}

}  // namespace

void HotUpdateFlows::SaveVersionInfo(const std::string& versionList) {
  VersionFiles::SetLocalVersionList(versionList);
  VersionFiles::SetLocalVersion(GameVersion::RemoteVersion ? GameVersion::RemoteVersion->String : "0.0.0");
}

platform::Routine HotUpdateFlows::Reported(platform::Routine flow) {
  std::string failure;
  try {
    co_await std::move(flow);
  } catch (const std::exception& e) {
    // An empty string means success below, so an exception with an empty text gets a message of
    // its own.
    failure = *e.what() ? e.what() : "unknown error";
  }
  if (failure.empty()) co_return;
  Log::Error("update flow failed: {0}", failure);
  HULoading::AlertLoginFailed(failure);  // nothing while the view is closed (behind the game)
}

void HotUpdateFlows::FinishUpdate() {
  if (!FlowHooks().finishHotUpdate)
    throw std::runtime_error("no FinishHotUpdate to restart after the update");
  FlowHooks().finishHotUpdate();
}

platform::Routine HotUpdateFlows::HotUpdate() {
  HULoading::SetLoadingTip("check_trans");
  HULoading::SetLoadingTip("start_hotupdate");
  Analytics("resource_update_begin");
  LoginStep("45_resource_update_begin");
  FileVersionList list("", false);
  co_await list.Prepare();
  // The pointer to the local list stays valid because finish runs either inside Download or in the
  // else branch, before this frame ends.
  const FileVersionList* l = &list;
  // Taken after Prepare, so the reported seconds cover the downloads and not the fetching of the
  // list.
  const double started = platform::Time::RealtimeSinceStartup();
  auto finish = [l, started] {
    if (Hooks().downloadsInstalled) {
      DownloadTotals totals;
      totals.files = static_cast<std::int32_t>(l->NeedDownloadFiles.size());
      for (const auto& file : l->NeedDownloadFiles) totals.bytes += file.Size;
      totals.seconds = platform::Time::RealtimeSinceStartup() - started;
      Hooks().downloadsInstalled(totals);
    }
    Analytics("resource_update_end");
    LoginStep("55_resource_update_end");
    HULoading::SetLoadingTip("save_version");
    SaveVersionInfo(l->RemoteVersionListContent);
    FinishUpdate();
  };
  // With no changed file finish still runs, since the target version has to be recorded.
  if (!list.NeedDownloadFiles.empty()) {
    co_await list.Download(&ShowDownloadProgress, finish, ParallelDownloads);
  } else {
    Log::Info("download_files is up to date");
    finish();
  }
}

platform::Routine HotUpdateFlows::PreUpdate() {
  auto list = std::make_shared<FileVersionList>(std::string(VersionFiles::PreHotUpdateDir), true);
  co_await list->Prepare();
  if (!list->NeedDownloadFiles.empty()) {
    BootComponent()->StartRoutine(Reported(BackgroundDownload(list)));
    if (Hooks().gotoGame) Hooks().gotoGame();
  } else {
    // An empty NeedDownloadFiles means addNewFile never ran, so AllDownloadFiles holds just the
    // files that matched inside the pre-download folder. Both arguments are copied into the
    // routine, which may outlive this list.
    BootComponent()->StartRoutine(
        Reported(TransferPreHotUpdateFiles(list->RemoteVersionListContent, list->AllDownloadFiles)));
  }
}

platform::Routine HotUpdateFlows::TransferPreHotUpdateFiles(std::string versionList,
                                                            std::vector<FileVersion> files) {
  const std::string prefix = std::string(VersionFiles::PreHotUpdateDir) + "/";
  bool repeated = false;
  while (true) {
    Log::Info("GameVersionList.TransferPreHotUpdateFiles");
    const auto total = static_cast<std::int32_t>(files.size());
    std::int32_t transferred = 0;
    std::vector<FileVersion> failures;
    Funnel(LossReason::transfer_pre_hotupdate_resource_file_begin);
    for (const FileVersion& file : files) {
      // The same bytes are hashed and then written, so the check covers exactly what is handed to
      // WriteFile.
      std::optional<util::Bytes> bytes = resources::ResMgr::LoadFileBytes(prefix + file.Name, true);
      const char* unusable = !bytes                                     ? "missing"
                             : !SameMd5(util::Md5Hex(*bytes), file.MD5) ? "damaged"
                                                                        : nullptr;
      if (unusable != nullptr) {
        // Neither mends itself by waiting: start over with a normal download on the next check.
        Log::Warning("transfer abandoned, pre-downloaded file {0}: {1}", std::string(unusable),
                     prefix + file.Name);
        VersionFiles::CleanHotUpdateStatus();
        util::DeleteDirIfExists(PreHotUpdateFolder());
        FinishUpdate();
        co_return;
      }
      bool ok = false;
      // An exception and a false result count alike as a failed file. Its source is not deleted
      // here, so the next pass can load it again.
      try {
        ok =
            DownloadTask::WriteFile(resources::KResourceModule::DocumentPath() + file.Name, *bytes, file.MD5);
      } catch (const std::exception& e) {
        Log::Info("Write file failed: {0}, {1}", file.Name, std::string(e.what()));
      }
      if (ok) {
        ++transferred;
      } else {
        failures.push_back(file);
      }
      HULoading::SetTransferPercent(transferred, total);
      // Counts successes, so 25 files written without failure yield after the 10th and the 20th; a
      // failure while the count stands at a multiple of ten, 0 included, yields too.
      if (transferred % TransferFilesPerFrame == 0) co_await platform::NextFrame{};
    }
    // An empty file list also ends here with 0 == 0. The folder is deleted only now, as a further
    // pass would still read from it.
    if (transferred == total) {
      Funnel(LossReason::transfer_pre_hotupdate_resource_file_end);
      util::DeleteDirIfExists(PreHotUpdateFolder());
      SaveVersionInfo(versionList);
      FinishUpdate();
      // After a further pass the version state goes back to the package's: the next check
      // reports that version, and the comparison for the gate's target finds the files in place.
      if (repeated) VersionFiles::CleanHotUpdateStatus();
      co_return;
    }
    Log::Warning("transfer files failed files: {0}", static_cast<std::int32_t>(failures.size()));
    LoginStep("35_resource_decompression_fail");
    co_await platform::WaitSeconds{1.0};
    // The next pass handles the failed files only, with total and the progress count starting
    // afresh: 3 failures out of 50 make a pass of 3.
    files = std::move(failures);
    repeated = true;
  }
}

}  // namespace zt::update
