/*
 * Runs downloads on one libcurl multi handle shared by the process. Start configures an easy
 * handle and hands the transfer to TransferPool; PollForFrame then drives them together, and
 * libcurl calls OnBody to write the arriving bytes. When a transfer ends, Finish closes the file,
 * settles the error text and sets done_, which callers watch. The pool shares ownership of a
 * running transfer until it finishes or is cancelled.
 */
#include "update/file_transfer.hpp"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace zt::update {

// Owns the multi handle and the running transfers.
class TransferPool {
 public:
  static TransferPool& Instance() {
    static TransferPool pool;
    return pool;
  }
  // The shared pointer stored here keeps the transfer alive while libcurl holds its raw address
  // for OnBody. The easy handle is the key because completion messages carry it.
  void Add(const std::shared_ptr<FileTransfer>& transfer) {
    curl_multi_add_handle(multi_, static_cast<CURL*>(transfer->easy_));
    active_[transfer->easy_] = transfer;
  }
  void Remove(FileTransfer& transfer) {
    if (active_.erase(transfer.easy_) > 0)
      curl_multi_remove_handle(multi_, static_cast<CURL*>(transfer.easy_));
  }
  void Poll(std::int64_t frame) {
    // Several waiters may poll in one frame; only the first call does work. An idle poll leaves
    // lastFrame_ alone, so a transfer started later in that frame can still move on.
    if (frame == lastFrame_ || active_.empty()) return;
    lastFrame_ = frame;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active_.find(msg->easy_handle);
      if (it == active_.end()) continue;
      // Takes a share before the erase, which may drop the last other one while Finish still needs
      // the object.
      std::shared_ptr<FileTransfer> transfer = it->second;
      active_.erase(it);
      curl_multi_remove_handle(multi_, msg->easy_handle);
      Finish(*transfer, msg->data.result);
    }
  }
  std::size_t InFlight() const { return active_.size(); }

 private:
  TransferPool() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }
  ~TransferPool() { curl_multi_cleanup(multi_); }

  // The first error recorded wins: a text set by OnBody, such as a full disk, is kept over
  // libcurl's general write error.
  static void Finish(FileTransfer& transfer, CURLcode code) {
    if (transfer.out_ != nullptr) {
      // Closing flushes buffered bytes, so a write can still fail here after a transfer that
      // libcurl calls successful.
      if (std::fclose(transfer.out_) != 0 && code == CURLE_OK) transfer.FailWrite("write");
      transfer.out_ = nullptr;
    }
    // Covers a length announced past the limit, where libcurl stops by itself and OnBody has set
    // no text.
    if (code == CURLE_FILESIZE_EXCEEDED && transfer.error_.empty()) transfer.FailTooLong();
    if (code != CURLE_OK && transfer.error_.empty()) {
      long status = 0;
      curl_easy_getinfo(static_cast<CURL*>(transfer.easy_), CURLINFO_RESPONSE_CODE, &status);
      transfer.error_ = code == CURLE_HTTP_RETURNED_ERROR ? "HTTP " + std::to_string(status)
                                                          : std::string(curl_easy_strerror(code));
    } else if (code == CURLE_OK && transfer.received_ == 0 && transfer.error_.empty()) {
      // An empty body still leaves an empty file.
      std::FILE* f = std::fopen(transfer.file_.c_str(), "wb");
      if (f == nullptr || std::fclose(f) != 0) transfer.FailWrite("create");
    }
    transfer.done_ = true;
  }

  CURLM* multi_ = nullptr;
  std::map<void*, std::shared_ptr<FileTransfer>> active_;
  // Starts at -1 so that frame 0 is not taken as already polled.
  std::int64_t lastFrame_ = -1;
};

FileTransfer::FileTransfer(std::string url, std::filesystem::path file, std::int64_t maxBytes)
    : url_(std::move(url)), file_(std::move(file)), maxBytes_(maxBytes) {}

void FileTransfer::FailTooLong() {
  error_ = "the body is longer than the " + std::to_string(maxBytes_) + " bytes expected";
}

// Reads errno: call right after the failed call.
void FileTransfer::FailWrite(const char* what) {
  error_ = std::string("cannot ") + what + " " + file_.string() + ": " + std::strerror(errno);
}

FileTransfer::~FileTransfer() {
  if (out_ != nullptr) std::fclose(out_);
  if (easy_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

std::shared_ptr<FileTransfer> FileTransfer::Start(std::string url, std::filesystem::path file,
                                                  std::int64_t maxBytes) {
  // Fetched before curl_easy_init, because the first use constructs the pool and with it runs
  // curl_global_init.
  TransferPool& pool = TransferPool::Instance();
  std::shared_ptr<FileTransfer> transfer(new FileTransfer(std::move(url), std::move(file), maxBytes));
  CURL* easy = curl_easy_init();
  transfer->easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, transfer->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  // Redirects never go from https down to http.
  const bool secure = transfer->url_.rfind("https:", 0) == 0;
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which matters in a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, TransferSettings::lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, TransferSettings::lowSpeedSeconds);
  // An announced length past the limit fails before the body; an unannounced one in OnBody.
  if (maxBytes >= 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FileTransfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  pool.Add(transfer);
  return transfer;
}

// Returning a count other than `bytes` makes libcurl end the transfer, so 0 signals failure once
// error_ is set.
std::size_t FileTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<FileTransfer*>(self);
  const std::size_t bytes = size * count;
  // Checked before writing, so a chunk that crosses the limit is dropped whole. With a limit of 10
  // and 8 bytes received, a chunk of 2 passes and a chunk of 3 fails.
  if (transfer->maxBytes_ >= 0 && static_cast<std::uint64_t>(transfer->received_) + bytes >
                                      static_cast<std::uint64_t>(transfer->maxBytes_)) {
    transfer->FailTooLong();
    return 0;
  }
  if (transfer->out_ == nullptr) {
    transfer->out_ = std::fopen(transfer->file_.c_str(), "wb");
    if (transfer->out_ == nullptr) {
      transfer->FailWrite("create");
      return 0;
    }
  }
  if (std::fwrite(data, 1, bytes, transfer->out_) != bytes) {
    transfer->FailWrite("write");
    return 0;
  }
  transfer->received_ += static_cast<std::int64_t>(bytes);
  return bytes;
}

// A finished transfer reports 1.0 even if it failed, so check Failed() as well.
double FileTransfer::Progress() const {
  if (done_) return 1.0;
  curl_off_t total = -1;
  curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  if (total <= 0) return 0.0;
  double p = static_cast<double>(received_) / static_cast<double>(total);
  return p > 1.0 ? 1.0 : p;
}

// Does nothing after completion, so a finished result is not overwritten. Remove gives up the
// pool's share, so the caller must hold its own during the call.
void FileTransfer::Cancel() {
  if (done_) return;
  TransferPool::Instance().Remove(*this);
  if (out_ != nullptr) std::fclose(out_);
  out_ = nullptr;
  error_ = "Request aborted";
  done_ = true;
}

void FileTransfer::PollForFrame(std::int64_t frame) {
  TransferPool::Instance().Poll(frame);
}
std::size_t FileTransfer::InFlight() {
  return TransferPool::Instance().InFlight();
}

}  // namespace zt::update
