/*
 * Downloads a list of files over one curl multi handle while a single thread drives all transfers.
 * Run fills the free places through Begin, which opens the file, the digest and the easy handle of
 * one transfer. While curl performs, OnBody passes each piece of body to the file and the digest.
 * When a transfer ends, Finish closes and checks it, and the next target takes its place. A
 * failure does not stop the remaining targets; the first one is kept and returned.
 */
#include "raw_parallel_fetch.hpp"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace zt::bench {
namespace {

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct DigestFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// Curl holds raw pointers to this object, so it must stay at one address until its handle is
// removed; that is why it lives in a unique_ptr. Members are destroyed in reverse order, so the
// easy handle goes before the file and digest its callback uses.
struct Transfer {
  const RawFetchTarget* target = nullptr;
  std::unique_ptr<std::FILE, FileClose> out;
  std::unique_ptr<EVP_MD_CTX, DigestFree> md5;
  std::unique_ptr<CURL, EasyCleanup> easy;
  bool writeFailed = false;
};

// Returning fewer bytes than curl offered makes it abort the transfer with a write error.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  if (std::fwrite(data, 1, bytes, transfer->out.get()) != bytes ||
      EVP_DigestUpdate(transfer->md5.get(), data, bytes) != 1) {
    transfer->writeFailed = true;
    return 0;
  }
  return bytes;
}

// Writes the high half of each byte first: 0xa7 becomes "a7". The digits are lower case because
// Finish compares the text exactly.
std::string Hex(const unsigned char* digest, unsigned int length) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0x0f]);
  }
  return text;
}

std::unique_ptr<Transfer> Begin(CURLM* multi, const RawFetchTarget& target) {
  auto transfer = std::make_unique<Transfer>();
  transfer->target = &target;
  std::filesystem::create_directories(target.file.parent_path());
  transfer->out.reset(std::fopen(target.file.c_str(), "wb"));
  transfer->md5.reset(EVP_MD_CTX_new());
  transfer->easy.reset(curl_easy_init());
  if (!transfer->out || !transfer->md5 || !transfer->easy ||
      EVP_DigestInit_ex(transfer->md5.get(), EVP_md5(), nullptr) != 1)
    throw std::runtime_error("cannot start the transfer of " + target.url);
  CURL* easy = transfer->easy.get();
  curl_easy_setopt(easy, CURLOPT_URL, target.url.c_str());
  // Turns HTTP statuses of 400 and above into a transfer error, so an error page is not taken for
  // the file's body.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_multi_add_handle(multi, easy);
  return transfer;
}

// The failure of one finished transfer, empty when its file is complete and intact.
std::string Finish(Transfer& transfer, CURLcode code) {
  // Closing flushes buffered data and can fail, so its result is checked, which the deleter could
  // not report. It comes before the other checks so that the file is closed on every path.
  const bool closed = std::fclose(transfer.out.release()) == 0;
  if (code != CURLE_OK) return transfer.target->url + ": " + curl_easy_strerror(code);
  if (transfer.writeFailed || !closed) return "cannot write " + transfer.target->file.string();
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(transfer.md5.get(), digest.data(), &length) != 1) return "MD5 failed";
  if (Hex(digest.data(), length) != transfer.target->md5) return transfer.target->url + ": MD5 differs";
  return {};
}

}  // namespace

RawParallelFetch::RawParallelFetch(int parallel) : parallel_(parallel) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw std::runtime_error("cannot create a curl multi handle");
}

RawParallelFetch::~RawParallelFetch() {
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

// Every entry in active points into targets, so the list must not change during the run. With 20
// targets and 5 places, five start at once and each finish starts one more.
std::string RawParallelFetch::Run(const std::vector<RawFetchTarget>& targets) {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> active;
  std::size_t next = 0;
  std::string failure;
  while (next < targets.size() && static_cast<int>(active.size()) < parallel_)
    active.push_back(Begin(multi, targets[next++]));
  while (!active.empty()) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* done = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
      // The result is copied first, since the message does not survive the removal of its handle.
      // Removal in turn has to come before the transfer is erased, which cleans up the easy
      // handle.
      const CURLcode code = message->data.result;
      curl_multi_remove_handle(multi, message->easy_handle);
      const std::string error = Finish(*done, code);
      if (failure.empty()) failure = error;
      std::erase_if(active, [done](const auto& t) { return t.get() == done; });
      if (next < targets.size()) active.push_back(Begin(multi, targets[next++]));
    }
    // Sleeps until a socket is ready or 100 ms pass, instead of spinning. Once the last transfer
    // has ended there is nothing to wait for.
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  return failure;
}

}  // namespace zt::bench
