#pragma once
// PreReleaseDownloader: prepares a content version announced ahead of its release in a folder of
// its own, "PreReleaseUpdate" in the document folder, with its own version file and version
// list, and can later copy that folder into place. Remote layout, flat per full version:
// <host>/<version>/Bundles/<platform>/version_list and <host>/<version>/<name>.
//
// Dormant: nothing in the framework creates it and scripts do not see it; the purge after an
// application upgrade uses ClearCacheDir. Main thread routines; the object must outlive them.
//
// A list download that fails (HTTP or network error, or a list the reader refuses) is logged and
// not retried, and saves nothing: the preparation stays unfinished, so a later call starts again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.hpp"
#include "resources/resource_path.hpp"
#include "update/versions/downloader.hpp"
#include "update/versions/file_version.hpp"
#include "update/versions/version.hpp"

namespace zt::update {

class PreReleaseDownloader {
 public:
  static constexpr std::string_view DirName = "PreReleaseUpdate";
  static constexpr int CheckPerFrame = 40;
  // Files copied by DoTransfer between two frames.
  static constexpr int TransferPerFrame = 10;

  // Document folder + DirName.
  static std::string DirPath();
  // DirName + "/version.txt" and DirName + "/version_list" (gzip).
  static resources::ResourcePath VersionFilePath();
  static resources::ResourcePath VersionListPath();

  // Reads the saved version and list and the package's list. Raises the errors of a saved list
  // that cannot be read; a package list that cannot be read is logged and left empty.
  explicit PreReleaseDownloader(std::string_view remoteVersion);

  ParsedVersionList InApp;
  // The saved list; absent until a preparation has finished.
  std::optional<ParsedVersionList> Local;
  ParsedVersionList Remote;
  Version LocalVersion;
  Version RemoteVersion;
  std::string RemoteVersionListContent;
  std::vector<FileVersion> NeedDownloadFiles;

  bool IsCurrentVersionFinished() const { return Local.has_value(); }

  // GameVersion::VersionHost() + "/" + RemoteVersion.String.
  std::string VersionHostUrl() const;
  // VersionHostUrl() + "/Bundles/<platform>/version_list".
  std::string VersionListUrl() const;

  // The first rule that matches decides: RemoteVersion <= localVersion: false; above the saved
  // version: true; below it: false; equal: true when it is not 0.0.0 and no list is saved yet.
  bool NeedDownloadPreRelease(const Version& localVersion) const;
  // The saved version lies above `version` and not above `remoteVersion`.
  bool NeedTransfer(const Version& version, const Version& remoteVersion) const;
  // Drops the folder when the saved version is not above `version`.
  void DelOldData(const Version& version) const;
  // Deletes DirPath with its contents, depth first; util::FileSystemError names what could not go.
  static void ClearCacheDir();

  // Save the version file (text) and the version list (gzip of the text), and take them as
  // LocalVersion and Local.
  void SetLocalVersion(const std::string& text);
  void SetLocalVersionList(const std::string& text);

  // Prepare, then save the version and download what is needed; the saved list marks the end.
  platform::Routine DownloadPreRelease();
  // The list download (once), then the comparison into NeedDownloadFiles.
  platform::Routine Prepare();
  // NeedDownloadFiles into DirName through a Downloader (MD5 checks and retry passes included).
  platform::Routine Download(Downloader::ProgressCallback onProgress, std::function<void()> onFinish,
                             std::int32_t maxDownloadTasks);
  // Copies every file below DirPath except the version files to the same relative path of the
  // document folder (without MD5 checks), then ClearCacheDir.
  platform::Routine DoTransfer();

 private:
  platform::Routine downloadList();
  platform::Routine compare();
  bool inPlace(const FileVersion& remote) const;

  bool listFetched_ = false;
};

}  // namespace zt::update
