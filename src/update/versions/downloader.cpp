/*
 * Downloads listed files into the document folder in passes. run takes entries from Files and
 * starts a fileRoutine for each on the boot component; that routine resolves the target, awaits a
 * DownloadTask and books the outcome in the shared Downloader. The task streams to a temporary
 * file, checks its MD5 and renames it over the target. Failed entries collect in a list owned
 * jointly by the pass and its routines, and become the queue of the next pass. The downloading
 * count ties these together: a pass ends only when it is 0 and the queue is empty.
 */
#include "update/versions/downloader.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "logging/log.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/time.hpp"
#include "platform/web/web_client.hpp"
#include "platform/web/web_request.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "sdk/init_sdk.hpp"
#include "update/hooks.hpp"
#include "util/errors.hpp"
#include "util/file_ops.hpp"
#include "util/md5.hpp"

namespace zt::update {
namespace {

namespace fs = std::filesystem;
using logging::Log;

void RequirePlainName(const FileVersion& file) {
  if (!IsPlainRelativePath(file.Name))
    throw resources::PathOutsideRootError("Downloader: not a plain relative file name: " + file.Name);
}

void RequirePlainPrefix(const std::string& prefix) {
  if (!prefix.empty() && !IsPlainRelativePath(prefix))
    throw resources::PathOutsideRootError("Downloader: not a plain relative write prefix: " + prefix);
}

// Uses the overload that reports through an error code, so a missing file is no error and the
// destructor below can call it without throwing.
void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Ends the transfer and drops its partial file when the task's routine is stopped (a restart)
// before it finished.
struct CancelOnExit {
  std::shared_ptr<platform::WebRequest> transfer;
  fs::path temp;
  ~CancelOnExit() {
    // After a normal end the transfer is done and nothing happens here, so this acts only when the
    // routine is destroyed while waiting for a frame.
    if (transfer && !transfer->isDone()) {
      transfer->Abort();
      RemoveQuietly(temp);
    }
  }
};

// 0 to 1 from the bytes received and the announced length; 0 while the length is unknown.
double Progress(const platform::WebRequest& transfer) {
  // Done means finished, not successful: a failed transfer reads 1 as well. While running, 512 of
  // 2048 announced bytes read 0.25.
  if (transfer.isDone()) return 1.0;
  const std::int64_t total = transfer.expectedBytes();
  if (total <= 0) return 0.0;
  return std::min(1.0, static_cast<double>(transfer.bytesReceived()) / static_cast<double>(total));
}

// Runs a caller's callback; one that raises is logged and the run goes on, so the counts, the
// running transfers and the failure list stay right.
template <class F>
void Notify(const char* what, F&& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error(std::string("Downloader: the ") + what + " callback raised: " + e.what());
  }
}

}  // namespace

// Reports the outcome through Success and Error. An exception during set-up is stored in Error, so
// the routine still reaches the common end, where the books are balanced.
platform::Routine DownloadTask::Start(std::function<void(std::int64_t)> progress) {
  auto report = [&progress](std::int64_t bytes) {
    if (progress) progress(bytes);
  };
  const fs::path temp = WriteTo + std::string(TempSuffix);
  std::int64_t reported = 0;
  std::shared_ptr<platform::WebRequest> transfer;
  try {
    util::EnsureHaveDir(WriteTo);
    // A partial file may remain from an earlier process that ended during a transfer.
    RemoveQuietly(temp);
    if (RemoteFile.Size < 0)
      throw std::invalid_argument("negative listed size " + std::to_string(RemoteFile.Size));
    // The listed size doubles as the limit on the body; only a size of 0 takes the general limit
    // instead.
    const std::size_t cap =
        RemoteFile.Size > 0 ? static_cast<std::size_t>(RemoteFile.Size) : TransferSettings::unlistedSizeLimit;
    transfer = platform::WebRequest::GetToFile(RemoteFile.Url, temp, cap);
    transfer->SetLowSpeedLimit(TransferSettings::lowSpeedBytesPerSecond, TransferSettings::lowSpeedSeconds);
    transfer->Send();
  } catch (const std::exception& e) {
    Error = e.what();
  }
  CancelOnExit guard{transfer, temp};
  while (transfer && !transfer->isDone()) {
    platform::WebClient::Instance().PollForFrame(platform::Time::FrameCount());
    // The poll may have completed the transfer; leaving now saves waiting another frame.
    if (transfer->isDone()) break;
    const double p = Progress(*transfer);
    if (p > 0) {
      // Progress is scaled to the listed size, and only whole new bytes are reported: with a size
      // of 1000, 200 reported and p at 0.2567, this gives 256 and reports 56.
      DownloadedSize = static_cast<std::int64_t>(std::floor(p * static_cast<double>(RemoteFile.Size)));
      if (DownloadedSize - reported >= 1) {
        report(DownloadedSize - reported);
        reported = DownloadedSize;
      }
    }
    co_await platform::NextFrame{};
  }
  // Reports the remainder even after a failure, so the increments of a task add up to its listed
  // size: after 700 of 1000, another 300. fileRoutine relies on this when it takes the bytes of a
  // failed file back.
  report(RemoteFile.Size - DownloadedSize);
  DownloadedSize = RemoteFile.Size;
  if (transfer && transfer->result() != platform::WebResult::Success) Error = transfer->error();
  if (Error) {
    Log::Info("UpdateRes failed --> " + RemoteFile.Url + " err: " + *Error);
    RemoveQuietly(temp);
    co_return;
  }
  // The check runs on the temporary file, so a mismatch never touches the target. It leaves
  // Success false and Error empty, which separates wrong content from a failed transfer.
  Success = CheckFile(temp.string(), RemoteFile.MD5);
  if (Success) {
    std::error_code ec;
    // The temporary file lies in the same folder as the target, so this is a rename within one
    // folder and not a copy.
    fs::rename(temp, WriteTo, ec);
    if (ec) {
      Success = false;
      Error = "cannot replace " + WriteTo + ": " + ec.message();
      Log::Info("UpdateRes failed --> " + RemoteFile.Url + " err: " + *Error);
    }
  }
  // After a successful rename the name is already gone; this removes a file that failed the check
  // or could not be renamed.
  RemoveQuietly(temp);
}

bool DownloadTask::WriteFile(const std::string& writeTo, util::ByteView data, const std::string& md5) {
  // Wrong bytes never replace the file that is there.
  if (!SameMd5(util::Md5Hex(data), md5)) {
    Log::Info("Write file failed: {0}, md5 not match", writeTo);
    return false;
  }
  util::WriteWholeFile(writeTo, data);
  // Hashes the file again from disk, so true means that the stored bytes match, not only those in
  // memory.
  return CheckFile(writeTo, md5);
}

bool DownloadTask::CheckFile(const std::string& writeTo, const std::string& md5) {
  std::error_code ec;
  if (!fs::is_regular_file(writeTo, ec)) {
    Log::Info("Write file failed: {0}, file not found", writeTo);
    return false;
  }
  if (!SameMd5(util::Md5HexOfFile(writeTo), md5)) {
    Log::Info("Write file failed: {0}, md5 not match", writeTo);
    return false;
  }
  return true;
}

Downloader::Downloader(std::int32_t maxDownload, std::string writePrefix)
    : MaxDownload(maxDownload), WritePrefix(std::move(writePrefix)) {
  RequirePlainPrefix(WritePrefix);
}

Downloader::Downloader(std::int32_t maxDownload, std::vector<FileVersion> files, ProgressCallback progress,
                       std::string writePrefix)
    : MaxDownload(maxDownload),
      Files(std::move(files)),
      WritePrefix(std::move(writePrefix)),
      Progress(std::move(progress)) {
  RequirePlainPrefix(WritePrefix);
  for (const auto& file : Files) RequirePlainName(file);
  TotalCount = static_cast<std::int32_t>(Files.size());
}

void Downloader::AddTask(FileVersion file) {
  // Checked before the counters and the queue change, so a refused name leaves the downloader as
  // it was.
  RequirePlainName(file);
  TotalSize += file.Size;
  const bool sort = file.Priority > 0;
  Files.push_back(std::move(file));
  if (sort) {
    // Lower numbers go first, and equal ones keep the order in which they were added: adding 1 to
    // a queue of 0, 0, 2 gives 0, 0, 1, 2. An entry of priority 0 or less is only appended.
    std::stable_sort(Files.begin(), Files.end(),
                     [](const FileVersion& a, const FileVersion& b) { return a.Priority < b.Priority; });
  }
  TotalCount += 1;
}

std::string Downloader::TargetPath(const FileVersion& file) const {
  RequirePlainName(file);
  RequirePlainPrefix(WritePrefix);
  const std::string root = resources::KResourceModule::DocumentPath();
  const std::string target = root + WritePrefix + "/" + file.Name;
  // A link inside the documents must not carry a write elsewhere either.
  std::error_code ec;
  const fs::path realRoot = fs::weakly_canonical(fs::path(root), ec);
  const fs::path realTarget = fs::weakly_canonical(fs::path(target), ec);
  // Compares whole path components: for a root /a/docs the target /a/docs2/x differs at the second
  // one, though as text it starts with the root. A root ending in a slash has an empty last
  // component, which is allowed to differ.
  const auto [rootEnd, targetAt] =
      std::mismatch(realRoot.begin(), realRoot.end(), realTarget.begin(), realTarget.end());
  if (ec || (rootEnd != realRoot.end() && !rootEnd->empty()))
    throw resources::PathOutsideRootError("Downloader: " + file.Name +
                                          " would be written outside the documents");
  return target;
}

platform::Routine Downloader::Start(bool isDaemon) {
  // shared_from_this needs the Downloader to be owned by a shared_ptr already; otherwise it throws
  // std::bad_weak_ptr.
  return run(shared_from_this(), isDaemon);
}

platform::Routine Downloader::run(std::shared_ptr<Downloader> self, bool isDaemon) {
  while (true) {
    // Counts cover one pass: if 2 of 10 files fail, the next pass starts at 0 of 2.
    self->TotalCount = static_cast<std::int32_t>(self->Files.size());
    self->FinishedCount = 0;
    for (const auto& file : self->Files) self->TotalSize += file.Size;
    self->downloading = 0;
    auto failures = std::make_shared<std::vector<FileVersion>>();
    while (true) {
      if (self->Files.empty() && self->downloading == 0) {
        // A daemon stays in this loop and looks every second for files added meanwhile.
        if (!isDaemon) break;
        co_await platform::WaitSeconds{1.0};
      }
      // At most one transfer starts per frame, and MaxDownload is read each time, so a changed
      // limit applies during the run.
      if (!self->Files.empty() && self->downloading < self->MaxDownload) {
        platform::Component* host = Hooks().bootComponent ? Hooks().bootComponent() : nullptr;
        if (host == nullptr) throw std::runtime_error("Downloader: no boot component to run the transfers");
        // Counted before the routine starts, because fileRoutine lowers the count when it ends.
        self->downloading += 1;
        FileVersion file = std::move(self->Files.front());
        self->Files.erase(self->Files.begin());
        host->StartRoutine(fileRoutine(self, std::move(file), failures));
      }
      co_await platform::NextFrame{};
    }
    if (self->FinishedCount == self->TotalCount || failures->empty()) co_return;
    // Files is still empty here, as nothing has suspended since the inner loop ended, so no queued
    // entry is overwritten.
    self->Files = std::move(*failures);
    co_await platform::WaitSeconds{1.0};
  }
}

platform::Routine Downloader::fileRoutine(std::shared_ptr<Downloader> self, FileVersion file,
                                          std::shared_ptr<std::vector<FileVersion>> failures) {
  std::optional<std::string> refused;
  std::string target;
  try {
    // Files and WritePrefix are public, so the names are checked again here. A refusal is kept as
    // an error and not thrown: the routine must reach the decrement below, or the pass would never
    // end.
    target = self->TargetPath(file);
  } catch (const resources::PathOutsideRootError& e) {
    refused = e.what();
  }
  DownloadTask task(file, target);
  Downloader* d = self.get();
  const DownloadTask* t = &task;
  if (refused) {
    task.Error = refused;
  } else {
    co_await task.Start([d, t, &file](std::int64_t bytes) {
      if (d->Progress) Notify("progress", [d] { d->Progress(*d); });
      if (d->onFileProgress) {
        // A file listed with size 0 reports 1.0, which avoids dividing by zero; otherwise 256 of
        // 1000 gives 0.256.
        const double fraction =
            file.Size == 0 ? 1.0 : static_cast<double>(t->DownloadedSize) / static_cast<double>(file.Size);
        Notify("file progress", [d, &file, fraction] { d->onFileProgress(file.Name, fraction); });
      }
      d->FinishedSize += bytes;
    });
  }
  self->downloading -= 1;
  if (task.Success) {
    self->FinishedCount += 1;
    if (self->Progress) Notify("progress", [d] { d->Progress(*d); });
    if (self->onFileDownloaded) Notify("file downloaded", [d, &file] { d->onFileDownloaded(file.Name); });
    co_return;
  }
  // Takes back what the task reported, so the retry in the next pass does not count the same bytes
  // twice. A refused file has reported nothing and subtracts 0.
  self->FinishedSize -= task.DownloadedSize;
  if (self->Progress) Notify("progress", [d] { d->Progress(*d); });
  failures->push_back(file);
  const std::string error = task.Error.value_or(std::string());
  // The event carries a null error text when the transfer worked but the MD5 differed, since Error
  // is unset then.
  sdk::InitSdk::AFLoginEvent(std::string("50_resource_update_fail"), std::string(), std::string(),
                             std::string(), file.Url,
                             task.Error ? util::NullableText(error) : util::NullableText());
  Log::Info("UpdateRes failed: " + file.Name + " err: " + error);
}

}  // namespace zt::update
