/*
 * Works out which files an update run must fetch and then drives their download. Prepare has to
 * end before Download starts on the same object: it loads the package list and the remote list,
 * then decide judges each remote entry and fills NeedDownloadFiles for the Downloader.
 * CompareHotUpdatedFiles adds the comparison with installed copies and also selects the funnel
 * reasons. The URL functions read GameVersion on every call, which lets a retry pick up a changed
 * host.
 */
#include "update/versions/file_version_list.hpp"

#include <filesystem>
#include <memory>

#include "logging/log.hpp"
#include "platform/core/log_console.hpp"
#include "platform/web/web_request.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/init_sdk.hpp"
#include "update/check/game_version.hpp"
#include "update/check/gate_config.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/loading/hu_loading.hpp"
#include "update/versions/version_files.hpp"
#include "util/md5.hpp"

namespace zt::update {
namespace {

using logging::Log;

// A null version falls back to the numbers of a default Version; Main 1 and Sub 12 give "1.12".
std::string MainSub(const std::shared_ptr<Version>& version) {
  const Version none;
  const Version& v = version ? *version : none;
  return std::to_string(v.Main) + "." + std::to_string(v.Sub);
}

void Funnel(LossReason reason) {
  LossTrack::Add(reason, std::string("1"));
}

}  // namespace

std::string VersionHostUrl() {
  return util::Shown(GameVersion::VersionHost()) + "/" + std::string(GameVersion::IncrementalHotUpdateDir) +
         "/" + MainSub(GameVersion::RemoteVersion);
}

std::string VersionListUrl() {
  const std::string target = GameVersion::RemoteVersion ? GameVersion::RemoteVersion->String : "0.0.0";
  return VersionHostUrl() + "/" + VersionFiles::BundlesFolderOfPlatform() + "version_list_" + target;
}

std::string DynamicResVersion() {
  return std::string(GameVersion::IncrementalHotUpdateDir) + "/" + MainSub(GameVersion::LocalVersion);
}

std::string FileVersionList::versionListPath() {
  return VersionFiles::BundlesFolderOfPlatform() + std::string(Version::VersionListFileName);
}

// The order matters, as genDownloadList reads what the two steps before it stored. The result
// lists are only appended to, so an object serves one Prepare.
platform::Routine FileVersionList::Prepare() {
  initLocal();
  co_await syncRemote();
  co_await genDownloadList();
}

void FileVersionList::initLocal() {
  // Without a readable package list every file of the target is fetched: slower, never wrong.
  try {
    InApp = ParseVersionList(VersionHostUrl(), resources::ResMgr::LoadAndUnzipInAppFile(versionListPath()));
  } catch (const std::exception& e) {
    Log::Warning("FileVersionList: package version list unusable, comparing without it: {0}",
                 std::string(e.what()));
    InApp = ParsedVersionList{};
  }
}

platform::Routine FileVersionList::syncRemote() {
  const bool pre = CompareHotUpdatedFiles;
  while (true) {
    HULoading::SetLoadingTip("download_versionlist");
    Funnel(pre ? LossReason::download_pre_hotupdate_version_list : LossReason::download_version_list);
    // Taken before the wait and kept for the parse, so the Url of each entry points to the host
    // the list itself was requested from.
    const std::string hostUrl = VersionHostUrl();
    const std::string url = VersionListUrl();
    platform::Console().Log("下载version list->" + url);
    auto request = platform::WebRequest::Get(url);
    request->SetTimeout(VersionListSettings::TimeoutSeconds);
    request->SetMaxBodyBytes(VersionListSettings::maxListBytes);
    request->Send();
    co_await *request;

    // Failures are carried in this string because co_await is not allowed inside a catch handler,
    // and the retry below has to wait.
    std::string error;
    if (request->result() != platform::WebResult::Success) {
      error = request->error();
    } else {
      Funnel(pre ? LossReason::parse_pre_hotupdate_version_list : LossReason::parse_version_list);
      try {
        const std::string& body = request->text();
        std::string text = DecompressVersionList(
            util::ByteView(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()),
            VersionListSettings::maxListBytes);
        HULoading::SetLoadingTip("gen_versionlist");
        ParsedVersionList parsed = ParseVersionList(hostUrl, text);
        // Stored only once the parse has succeeded, so a refused list leaves Remote untouched.
        // Moving text away does not disturb the entries, which hold their own strings.
        Remote = std::move(parsed);
        RemoteVersionListContent = std::move(text);
        co_return;
      } catch (const VersionListError& e) {
        error = e.what();
      }
    }
    Log::Error("Get remote version list failed: {0} {1}", url, error);
    GateConfig::UseNextCDN();
    Funnel(pre ? LossReason::download_pre_hotupdate_version_list_error
               : LossReason::download_version_list_error);
    co_await platform::WaitSeconds{VersionListSettings::RetryDelaySeconds};
  }
}

platform::Routine FileVersionList::genDownloadList() {
  Funnel(CompareHotUpdatedFiles ? LossReason::generate_pre_hotupdate_download_list
                                : LossReason::generate_download_list);
  const auto total = static_cast<std::int32_t>(Remote.entries.size());
  for (std::int32_t k = 0; k < total; ++k) {
    HULoading::SetFileCheckPercent(k, total);
    // Yields before entries 0, 40, 80 and so on, so a list of 100 waits three times and the
    // percentage can be drawn between batches.
    if (k % CheckPerFrame == 0) co_await platform::NextFrame{};
    decide(Remote.entries[static_cast<std::size_t>(k)]);
  }
}

void FileVersionList::decide(const FileVersion& remote) {
  const std::string path = downloadDir.empty() ? remote.Name : downloadDir + "/" + remote.Name;
  // A copy in the download folder settles the matter alone. If it differs the file is fetched,
  // even where the package holds the right content; if it matches nothing is fetched, but a file
  // already in the pre-download folder is noted for the transfer.
  if (std::optional<bool> same = checkFileMD5(path, remote)) {
    if (!*same) {
      addNewFile(remote);
    } else if (path.starts_with(std::string(VersionFiles::PreHotUpdateDir) + "/")) {
      AllDownloadFiles.push_back(remote);
    }
    return;
  }
  // Reached only when the download folder lacks the file. An installed copy that matches puts it
  // in neither list.
  if (CompareHotUpdatedFiles) {
    if (std::optional<bool> same = checkFileMD5(remote.Name, remote)) {
      if (!*same) addNewFile(remote);
      return;
    }
  }
  const FileVersion* packaged = InApp.Find(remote.Name);
  if (packaged != nullptr && SameMd5(packaged->MD5, remote.MD5)) return;
  addNewFile(remote);
}

void FileVersionList::addNewFile(const FileVersion& file) {
  NeedDownloadFiles.push_back(file);
  AllDownloadFiles.push_back(file);
}

std::optional<bool> FileVersionList::checkFileMD5(const std::string& relPath, const FileVersion& file) {
  const std::filesystem::path full(resources::KResourceModule::DocumentPath() + relPath);
  std::error_code ec;
  // A failed lookup counts as absent too, since the error code is dropped; decide then goes on to
  // its next source.
  if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  return SameMd5(util::Md5HexOfFile(full), file.MD5);
}

platform::Routine FileVersionList::Download(Downloader::ProgressCallback onProgress,
                                            std::function<void()> onFinish, std::int32_t maxDownloadTasks) {
  const bool pre = CompareHotUpdatedFiles;
  HULoading::SetLoadingTip("download_files");
  if (pre) {
    Funnel(LossReason::pre_hot_update_resource_update_begin);
  } else {
    Funnel(LossReason::resource_update_begin);
    const std::string none;
    sdk::InitSdk::AFLoginEvent(std::string("45_resource_update_begin"), none, none, none, none, none);
  }
  // The local shared pointer keeps the downloader alive in this routine's frame until Start has
  // ended. An exception from Start skips onFinish, so HotUpdate saves no version then.
  auto downloader =
      std::make_shared<Downloader>(maxDownloadTasks, NeedDownloadFiles, std::move(onProgress), downloadDir);
  co_await downloader->Start(false);
  Funnel(pre ? LossReason::pre_hot_update_resource_update_end : LossReason::resource_update_end);
  if (onFinish) onFinish();
}

}  // namespace zt::update
