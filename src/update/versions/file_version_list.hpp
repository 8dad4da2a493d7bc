#pragma once
// FileVersionList: one update run's lists. Prepare reads the package's list, fetches the
// target's list from the hot-update host (retried 1 s apart on the next host, without end) and
// compares it with the document folder and the package into the download list; Download hands
// that list to a Downloader with the given number of parallel transfers. The pre-download
// ("PreHotUpdate") also compares with the installed copies and collects what waits verified in
// its folder. Main thread routines.
//
// Remote layout: <host>/increment/<main>.<sub>/Bundles/<platform>/version_list_<target>, and each
// file at <host>/increment/<main>.<sub>/<name>.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/routine.hpp"
#include "update/versions/downloader.hpp"
#include "update/versions/file_version.hpp"

namespace zt::update {

struct VersionListSettings {
  // The most bytes a version list may have, compressed or not.
  static inline std::size_t maxListBytes = 64u * 1024u * 1024u;
  static constexpr int TimeoutSeconds = 10;
  static constexpr double RetryDelaySeconds = 1.0;
};

// GameVersion.VersionHost() + "/increment/" + the target's main "." sub numbers.
std::string VersionHostUrl();
// VersionHostUrl() + "/Bundles/<platform>/version_list_" + the target's text.
std::string VersionListUrl();
// "increment/" + the installed version's main "." sub numbers.
std::string DynamicResVersion();

class FileVersionList {
 public:
  static constexpr int CheckPerFrame = 40;

  FileVersionList(std::string downloadDir, bool compareHotUpdatedFiles)
      : CompareHotUpdatedFiles(compareHotUpdatedFiles), downloadDir(std::move(downloadDir)) {}

  ParsedVersionList InApp;
  ParsedVersionList Remote;
  std::string RemoteVersionListContent;
  std::vector<FileVersion> NeedDownloadFiles;
  std::vector<FileVersion> AllDownloadFiles;
  bool CompareHotUpdatedFiles = false;
  std::string downloadDir;

  // initLocal, then syncRemote and genDownloadList to their ends.
  platform::Routine Prepare();
  // Downloads NeedDownloadFiles until every file is in place, then calls onFinish.
  platform::Routine Download(Downloader::ProgressCallback onProgress, std::function<void()> onFinish,
                             std::int32_t maxDownloadTasks);

  // "Bundles/<platform>/version_list".
  static std::string versionListPath();

 private:
  void initLocal();
  platform::Routine syncRemote();
  platform::Routine genDownloadList();
  void decide(const FileVersion& remote);
  void addNewFile(const FileVersion& file);
  // Absent when the document folder has no such file; else whether its MD5 matches.
  static std::optional<bool> checkFileMD5(const std::string& relPath, const FileVersion& file);
};

}  // namespace zt::update
