#pragma once
// Downloader: fetches FileVersion entries into the document folder with a bounded number of
// parallel transfers, checks each file's MD5 and retries the failed ones in further passes, 1 s
// apart, until every file is in place. DownloadTask is one file transfer: the body goes to a
// temporary name beside the target, is checked, and only then renamed over the target, so a
// failed or interrupted transfer leaves the installed file as it was. Transfers are streaming
// requests of the web client (platform/web), capped at the file's listed size. Main thread
// routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/routine.hpp"
#include "update/versions/file_version.hpp"

namespace zt::update {

// The speed floor of every file transfer, and the size cap of a file listed without a size.
struct TransferSettings {
  // Below this many bytes a second for lowSpeedSeconds seconds, a transfer fails.
  static inline long lowSpeedBytesPerSecond = 1024;
  static inline long lowSpeedSeconds = 30;
  // A file listed with size 0 (a list's empty size field, or a script's task that set none) may
  // still hold bytes: its body is capped here instead of at 0, and its MD5 decides.
  static inline std::size_t unlistedSizeLimit = std::size_t{256} << 20;
};

class DownloadTask {
 public:
  // Suffix of the temporary file beside the target while a transfer runs.
  static constexpr std::string_view TempSuffix = ".download";

  DownloadTask(FileVersion remoteFile, std::string writeTo)
      : RemoteFile(std::move(remoteFile)), WriteTo(std::move(writeTo)) {}

  FileVersion RemoteFile;
  std::string WriteTo;
  std::int64_t DownloadedSize = 0;
  bool Success = false;
  std::optional<std::string> Error;

  // One transfer; `progress` receives byte increments.
  platform::Routine Start(std::function<void(std::int64_t)> progress);

  // Writes the bytes (folders created, an existing file replaced atomically), then CheckFile.
  static bool WriteFile(const std::string& writeTo, util::ByteView data, const std::string& md5);
  // False with an info log when the file is missing or its MD5 differs (ignoring case).
  static bool CheckFile(const std::string& writeTo, const std::string& md5);
};

class Downloader : public std::enable_shared_from_this<Downloader> {
 public:
  using ProgressCallback = std::function<void(Downloader&)>;

  Downloader(std::int32_t maxDownload, std::string writePrefix);
  Downloader(std::int32_t maxDownload, std::vector<FileVersion> files, ProgressCallback progress,
             std::string writePrefix);

  std::int32_t MaxDownload = 5;
  std::vector<FileVersion> Files;
  std::string WritePrefix;
  std::int32_t TotalCount = 0;
  std::int32_t FinishedCount = 0;
  std::int64_t TotalSize = 0;
  std::int64_t FinishedSize = 0;

  // The callbacks only hear of the run: one that raises is logged and the run goes on.
  void OnFileDowloaded(std::function<void(const std::string&)> callback) {
    onFileDownloaded = std::move(callback);
  }
  void OnFileProgress(std::function<void(const std::string&, double)> callback) {
    onFileProgress = std::move(callback);
  }
  // Throws resources::PathOutsideRootError for a name that is not a plain relative path.
  void AddTask(FileVersion file);
  void SetMaxDownload(std::int32_t n) { MaxDownload = n; }

  // The pass loop. The routine keeps the downloader alive while it runs; each file routine runs
  // on the boot component (update::Hooks().bootComponent).
  platform::Routine Start(bool isDaemon);

  // Where a file of this downloader goes; throws resources::PathOutsideRootError when the name
  // would leave the document folder.
  std::string TargetPath(const FileVersion& file) const;

  std::int32_t Downloading() const { return downloading; }

 private:
  static platform::Routine run(std::shared_ptr<Downloader> self, bool isDaemon);
  static platform::Routine fileRoutine(std::shared_ptr<Downloader> self, FileVersion file,
                                       std::shared_ptr<std::vector<FileVersion>> failures);

  std::int32_t downloading = 0;
  ProgressCallback Progress;
  std::function<void(const std::string&)> onFileDownloaded;
  std::function<void(const std::string&, double)> onFileProgress;
};

}  // namespace zt::update
