/*
 * Fetches the files of a later content version into a folder of their own and can then copy them
 * over the document folder. The constructor loads what earlier runs saved; Prepare fills Remote
 * and from it NeedDownloadFiles, which Download hands to a Downloader. In DownloadPreRelease the
 * version file is written before the downloads and the version list after them, so a saved version
 * without a list marks an unfinished run. DoTransfer works from the folder's contents alone and
 * uses neither list.
 */
#include "update/versions/pre_release_downloader.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "logging/log.hpp"
#include "platform/web/web_request.hpp"
#include "resources/k_resource_module.hpp"
#include "update/check/game_version.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/loading/hu_loading.hpp"
#include "update/versions/file_version_list.hpp"
#include "update/versions/tree_removal.hpp"
#include "update/versions/version_files.hpp"
#include "util/errors.hpp"
#include "util/file_ops.hpp"
#include "util/gzip.hpp"

namespace zt::update {
namespace {

namespace fs = std::filesystem;
using logging::Log;
using resources::KResourceModule;
using resources::ResourcePath;

void Funnel(LossReason reason) {
  LossTrack::Add(reason, std::string("1"));
}

std::string Prefixed(std::string_view name) {
  return std::string(PreReleaseDownloader::DirName) + "/" + std::string(name);
}

// A missing file gives nullopt, which leaves Local absent; a file that is there but cannot be
// decompressed raises, and the error leaves the constructor.
std::optional<std::string> ReadSavedList(const ResourcePath& path) {
  const std::optional<std::string> file = path.PathInDocument();
  if (!file) return std::nullopt;
  return DecompressVersionList(KResourceModule::ReadAllBytes(*file), VersionListSettings::maxListBytes);
}

// Files of a folder (by ordinal name) before its sub-folders; links to folders are not entered.
void CollectFiles(const fs::path& folder, std::vector<fs::path>& out) {
  std::vector<fs::path> files, folders;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status does not follow links, so a real folder can be told from a link to one; a
    // link to a file still counts as a file.
    const fs::file_status link = it->symlink_status();
    if (fs::is_directory(link))
      folders.push_back(it->path());
    else if (!fs::is_symlink(link) || !fs::is_directory(it->status()))
      files.push_back(it->path());
  }
  if (ec) throw util::FileSystemError("DoTransfer: cannot list " + folder.string() + ": " + ec.message());
  // Directory iteration has no fixed order; sorting makes the copy order repeatable.
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (auto& file : files) {
    const std::string name = file.filename().string();
    // The bare file name is compared at every depth, so a "version_list" inside a sub-folder is
    // left out too.
    if (name != Version::VersionFileName && name != Version::VersionListFileName)
      out.push_back(std::move(file));
  }
  for (const auto& sub : folders) CollectFiles(sub, out);
}

}  // namespace

std::string PreReleaseDownloader::DirPath() {
  return KResourceModule::DocumentPath() + std::string(DirName);
}

ResourcePath PreReleaseDownloader::VersionFilePath() {
  return ResourcePath(Prefixed(Version::VersionFileName));
}

ResourcePath PreReleaseDownloader::VersionListPath() {
  return ResourcePath(Prefixed(Version::VersionListFileName));
}

PreReleaseDownloader::PreReleaseDownloader(std::string_view remoteVersion)
    : LocalVersion(VersionFilePath().DocumentContent()), RemoteVersion(remoteVersion) {
  if (std::optional<std::string> saved = ReadSavedList(VersionListPath()))
    Local = ParseVersionList(VersionHostUrl(), *saved);
  // As in the hot update: without a readable package list every file is fetched, slower but
  // never wrong.
  try {
    if (std::optional<std::string> packaged =
            ResourcePath(FileVersionList::versionListPath()).InAppUnzipContent())
      InApp = ParseVersionList(VersionHostUrl(), *packaged);
  } catch (const std::exception& e) {
    Log::Warning("PreReleaseDownloader: package version list unusable, comparing without it: {0}",
                 std::string(e.what()));
    InApp = ParsedVersionList{};
  }
}

std::string PreReleaseDownloader::VersionHostUrl() const {
  return util::Shown(GameVersion::VersionHost()) + "/" + RemoteVersion.String;
}

std::string PreReleaseDownloader::VersionListUrl() const {
  return VersionHostUrl() + "/" + VersionFiles::BundlesFolderOfPlatform() +
         std::string(Version::VersionListFileName);
}

bool PreReleaseDownloader::NeedDownloadPreRelease(const Version& localVersion) const {
  if (RemoteVersion <= localVersion) return false;
  if (RemoteVersion > LocalVersion) return true;
  if (RemoteVersion < LocalVersion) return false;
  return !RemoteVersion.isZero() && !Local;
}

bool PreReleaseDownloader::NeedTransfer(const Version& version, const Version& remoteVersion) const {
  return LocalVersion > version && LocalVersion <= remoteVersion;
}

void PreReleaseDownloader::DelOldData(const Version& version) const {
  if (LocalVersion <= version) ClearCacheDir();
}

void PreReleaseDownloader::ClearCacheDir() {
  RemoveTreeIfPresent(DirPath(), "ClearCacheDir");
}

void PreReleaseDownloader::SetLocalVersion(const std::string& text) {
  // The file goes first, so an exception from the write leaves LocalVersion at its old value.
  util::WriteWholeFile(VersionFilePath().UnsafePathInDocument(), util::AsBytes(text));
  LocalVersion = Version(text);
}

void PreReleaseDownloader::SetLocalVersionList(const std::string& text) {
  util::WriteWholeFile(VersionListPath().UnsafePathInDocument(), util::GzipCompress(util::AsBytes(text)));
  Local = ParseVersionList(VersionHostUrl(), text);
}

platform::Routine PreReleaseDownloader::DownloadPreRelease() {
  co_await Prepare();
  Log::Info("GameVersionList.DownloadPreRelease" + std::to_string(NeedDownloadFiles.size()));
  // A list that did not arrive is no finished preparation: save nothing, so the next call retries.
  if (!listFetched_) co_return;
  if (NeedDownloadFiles.empty()) {
    SetLocalVersionList(RemoteVersionListContent);
    co_return;
  }
  // Saved before the first file arrives: if the run breaks off with no list saved yet, the next
  // start finds the saved version equal to the remote one and Local absent, and
  // NeedDownloadPreRelease asks for the download again.
  SetLocalVersion(RemoteVersion.String);
  co_await Download(
      {}, [this] { SetLocalVersionList(RemoteVersionListContent); }, 5);
}

platform::Routine PreReleaseDownloader::Prepare() {
  co_await downloadList();
  co_await compare();
}

platform::Routine PreReleaseDownloader::downloadList() {
  // Everything from an earlier call is reset first, so a failed request cannot pass off the
  // previous list as the new one.
  listFetched_ = false;
  Remote = ParsedVersionList{};
  RemoteVersionListContent.clear();
  Funnel(LossReason::download_pre_release_version_list);
  const std::string url = VersionListUrl();
  std::string error;
  {
    auto request = platform::WebRequest::Get(url);
    request->SetTimeout(VersionListSettings::TimeoutSeconds);
    request->SetMaxBodyBytes(VersionListSettings::maxListBytes);
    request->Send();
    co_await *request;
    if (request->result() != platform::WebResult::Success) {
      error = request->error();
    } else {
      Funnel(LossReason::parse_pre_release_version_list);
      try {
        std::string text =
            DecompressVersionList(util::AsBytes(request->text()), VersionListSettings::maxListBytes);
        // Parsing comes before the text is moved away, and the flag is set last; a
        // VersionListError therefore leaves Remote, the text and the flag as they were reset
        // above.
        Remote = ParseVersionList(VersionHostUrl(), text);
        RemoteVersionListContent = std::move(text);
        listFetched_ = true;
      } catch (const VersionListError& e) {
        error = e.what();
      }
    }
  }
  if (!listFetched_) Log::Info("Get remote version list failed: {0} {1}", url, error);
}

// After a failed list download Remote is empty and so is the result, the same as when nothing is
// missing; that is why DownloadPreRelease tests listFetched_ before it looks at NeedDownloadFiles.
platform::Routine PreReleaseDownloader::compare() {
  Funnel(LossReason::generate_pre_release_download_list);
  NeedDownloadFiles.clear();
  for (std::size_t k = 0; k < Remote.entries.size(); ++k) {
    // Spreads the MD5 checks over frames: 100 entries wait at k = 0, 40 and 80.
    if (k % CheckPerFrame == 0) co_await platform::NextFrame{};
    const FileVersion& remote = Remote.entries[k];
    if (!inPlace(remote)) NeedDownloadFiles.push_back(remote);
  }
}

// Looks in the pre-release folder, then the document folder, then the package, and stops at the
// first match; a copy with another MD5 does not end the search. For the package only the MD5 in
// its list is compared, so an empty InApp just means more downloads.
bool PreReleaseDownloader::inPlace(const FileVersion& remote) const {
  for (const std::string& copy : {Prefixed(remote.Name), remote.Name}) {
    const std::optional<std::string> md5 = ResourcePath(copy).DocumentMD5();
    if (md5 && SameMd5(*md5, remote.MD5)) return true;
  }
  const FileVersion* packaged = InApp.Find(remote.Name);
  return packaged != nullptr && SameMd5(packaged->MD5, remote.MD5);
}

platform::Routine PreReleaseDownloader::Download(Downloader::ProgressCallback onProgress,
                                                 std::function<void()> onFinish,
                                                 std::int32_t maxDownloadTasks) {
  HULoading::SetLoadingTip("download_files");
  Funnel(LossReason::pre_release_resource_update_begin);
  auto downloader = std::make_shared<Downloader>(maxDownloadTasks, NeedDownloadFiles, std::move(onProgress),
                                                 std::string(DirName));
  co_await downloader->Start(false);
  Funnel(LossReason::pre_release_resource_update_end);
  // Reached only when Start ends without an exception; otherwise the callback, and with it the
  // saving of the list in DownloadPreRelease, is skipped.
  if (onFinish) onFinish();
}

platform::Routine PreReleaseDownloader::DoTransfer() {
  const fs::path root(DirPath());
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder, or a link in its place, yields no files; the routine then goes straight on
  // to ClearCacheDir.
  if (fs::is_directory(fs::symlink_status(root, ec))) CollectFiles(root, files);
  const auto total = static_cast<std::int32_t>(files.size());
  Log::Info("GameVersionList.TransferPreReleaseFiles {0}", total);
  std::int32_t copied = 0;
  for (const fs::path& source : files) {
    // The path below root is kept: "PreReleaseUpdate/a/b" in the document folder becomes "a/b"
    // there.
    const std::string target =
        KResourceModule::DocumentPath() + source.lexically_relative(root).generic_string();
    util::WriteWholeFile(target, util::ReadFileBytes(source));
    Log::Info(source.string() + " " + target);
    ++copied;
    HULoading::SetTransferPercent(copied, total);
    if (copied % TransferPerFrame == 0) co_await platform::NextFrame{};
  }
  // Only after the last copy: if one throws, the folder is still whole and the transfer can be
  // started again from the beginning.
  ClearCacheDir();
}

}  // namespace zt::update
