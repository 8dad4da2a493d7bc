#pragma once
// The version files beside the package's "version.txt" in the document folder, and the two
// clean-ups on them: the purge of downloaded content after an application upgrade and the reset
// of the hot-update state. The version check's class GameVersion offers these under the same
// names. Every file is written to a temporary name and renamed. Main thread.
//
//   <doc>/version.txt                    installed content version (plain UTF-8)
//   <doc>/transfered_version.txt         package version the document folder was last aligned with
//   <doc>/Bundles/<platform>/version_list  gzip of the installed content's version list
//   <doc>/Bundles/<platform>/dynamicres/   the scripts' on-demand resources: survive every purge
#include <memory>
#include <string>

#include "update/versions/version.hpp"

namespace zt::update {

// What the upgrade test found before a gate request.
struct UpgradeCheck {
  std::shared_ptr<Version> localVersion;  // installed (after a purge: the package version)
  std::shared_ptr<Version> inAppVersion;  // the package's
  bool purged = false;
};

class VersionFiles {
 public:
  static constexpr std::string_view PreHotUpdateDir = "PreHotUpdate";
  static constexpr std::string_view DynamicResDir = "dynamicres";

  // "Bundles/<platform folder>/", relative to the document folder.
  static std::string BundlesFolderOfPlatform();

  // The document folder's "version.txt" (folders are created, an existing file replaced).
  static void SetLocalVersion(const std::string& content);
  // The gzip of the text as the document folder's version list.
  static void SetLocalVersionList(const std::string& content);
  // The purge: the platform's bundles folder except "dynamicres" (sub-folders first, then its
  // files), "PreHotUpdate" and the pre-release folder (PreReleaseDownloader::ClearCacheDir);
  // then the transfer version. A file-system error is raised as util::FileSystemError naming
  // the file.
  static void CleanHotUpdateRes();
  // The reset: the transfer version, then the document version list goes. Downloads stay.
  static void CleanHotUpdateStatus();
  // Drops the line of `name` from the document version list (nothing when there is no list or
  // no such line), so the next update treats that file as never installed. Throws
  // VersionListError for a list that cannot be read.
  static void DropLocalVersionListEntry(std::string_view name);
  // The upgrade test: without "transfered_version.txt" it aligns the files; when that file's
  // text differs from the package version it purges, with the funnel and login-process steps.
  static UpgradeCheck CheckDelOldRes();
  // The package's "version.txt": trimmed into "transfered_version.txt", as it stands into the
  // document "version.txt".
  static void SetTransferVersion();
};

}  // namespace zt::update
