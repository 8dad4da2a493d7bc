/*
 * Runs HTTP requests by polling one libcurl multi handle. Start configures an easy handle and
 * files its Transfer under it in active_; while Poll performs the transfers, callbacks put
 * headers, body and progress into the request, and Finish turns curl's code into the request's
 * result and error. A Transfer shares its request, so the request lives at least as long as the
 * transfer does.
 */
#include "platform/web/web_client.hpp"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/web/body_file.hpp"

namespace zt::platform {

namespace {

constexpr long kMaxRedirects = 32;

// Pairs libcurl's global set-up with its clean-up; it must exist before the first handle and
// outlast the last one.
struct CurlGlobal {
  CurlGlobal() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl set-up failed");
  }
  ~CurlGlobal() { curl_global_cleanup(); }
};

std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool StartsWithHttps(const std::string& url) {
  if (url.size() < 8) return false;
  std::string scheme = url.substr(0, 8);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "https://";
}

}  // namespace

// One running request with everything its callbacks reach through a raw pointer. It is held by
// unique_ptr, so moving it into active_ leaves that address unchanged.
struct WebClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  curl_slist* headers = nullptr;
  std::string caPem;  // the extra authority as it was when the transfer started
  // curl writes its message here while the transfer runs, so the buffer must live as long as the
  // easy handle is in use.
  char errorText[CURL_ERROR_SIZE] = {};
  bool bodyTooLarge = false;
  std::unique_ptr<BodyFile> file;  // for a request whose body goes to a file
  bool errorAnswer = false;        // such a request ended at an error status

  // The easy handle must have left the multi handle by now: Abort, Finish and the client's
  // destructor each remove it first.
  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }

  // A return short of the bytes given makes curl end the transfer with a write error.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    WebRequest& request = *t->request;
    const size_t bytes = size * count;
    // Compares with what is left of the limit instead of adding to the count, which could
    // overflow. With a limit of 100 and 90 received, 10 more bytes fit and 11 end the transfer.
    if (bytes > request.maxBodyBytes_ - static_cast<size_t>(request.bytesReceived_)) {
      t->bodyTooLarge = true;
      return 0;
    }
    if (t->file) {
      // Only a transfer to a file stops at an error status, which keeps an error page out of the
      // file; otherwise the error body is collected in body_.
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      if (status >= 400) {
        t->errorAnswer = true;
        return 0;
      }
      if (!t->file->Write(data, bytes)) return 0;
    } else {
      request.body_.append(data, bytes);
    }
    request.bytesReceived_ += static_cast<std::int64_t>(bytes);
    // Stays -1 when the server declares no length.
    curl_off_t length = -1;
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    request.expectedBytes_ = length;
    return bytes;
  }

  // Headers of every answer arrive (redirects, interim answers); each status line starts afresh.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
      t->request->statusLine_ = Trim(line);
      t->request->responseHeaders_.clear();
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
      t->request->responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    // The blank line that ends the headers matches neither case. The full count is returned all
    // the same, since less would make curl fail the transfer.
    return size * count;
  }

  // Adds the extra authority to this connection's trust store, next to the system's.
  static CURLcode OnSslContext(CURL*, void* sslContext, void* self) {
    auto* t = static_cast<Transfer*>(self);
    if (t->caPem.empty()) return CURLE_OK;
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    // The BIO reads caPem in place without copying it, so the string must not change until
    // BIO_free.
    BIO* bio = BIO_new_mem_buf(t->caPem.data(), static_cast<int>(t->caPem.size()));
    if (bio == nullptr) return CURLE_SSL_CACERT_BADFILE;
    int added = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      // The store takes its own reference, so the certificate is freed here whether or not it was
      // added.
      if (X509_STORE_add_cert(store, cert) == 1) ++added;
      X509_free(cert);
    }
    BIO_free(bio);
    // The read that ends the loop leaves an error in OpenSSL's queue, where later TLS calls on
    // this thread could mistake it for their own.
    ERR_clear_error();
    // When no certificate could be added, the connection fails instead of going ahead with the
    // system's authorities alone.
    return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
  }
};

WebClient& WebClient::Instance() {
  // Statics are destroyed in reverse order, so the client gives up its handles before libcurl's
  // global clean-up.
  static CurlGlobal global;
  static WebClient client;
  return client;
}

WebClient::WebClient() {
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw std::runtime_error("libcurl: cannot create the transfer set");
}

WebClient::~WebClient() {
  // Easy handles leave the multi handle first, are then freed with their transfers, and the multi
  // handle goes last, as libcurl requires.
  for (auto& [easy, transfer] : active_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  active_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebClient::SetExtraCaFile(std::string path) {
  // Members change only after the read, so a file that cannot be opened leaves the earlier
  // authority in place. An empty path removes the extra authority.
  std::string pem;
  if (!path.empty()) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("web client: cannot read the certificate authority file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    pem = text.str();
  }
  extraCaFile_ = std::move(path);
  extraCaPem_ = std::move(pem);
  // Connections checked under the old trust must not be reused under the new one.
  if (active_.empty()) {
    // Pooled connections belong to the multi handle, so replacing it closes them.
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::runtime_error("libcurl: cannot create the transfer set");
  }
}

// On an early return the request already holds its failure and active_ has no entry; the local
// unique_ptr frees what was set up.
void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->caPem = extraCaPem_;
  if (!request->bodyFile_.empty()) transfer->file = std::make_unique<BodyFile>(request->bodyFile_);
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    request->result_ = WebResult::ConnectionError;
    request->error_ = "Cannot create the request";
    return;
  }
  transfer->easy = easy;
  const bool https = StartsWithHttps(request->url_);
  curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
  // Stops libcurl from using signals for its timeouts, which do not mix with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Never from https down to http.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);  // the trust store is built per connection
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::OnSslContext);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  // 30 seconds become 30000 ms; 0 means no overall time limit to libcurl.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request->timeoutSeconds_) * 1000L);
  // Ends a transfer that stays below the given rate for this many seconds; without it a stalled
  // one is held only by the overall timeout.
  if (request->lowSpeedSeconds_ > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, request->lowSpeedBytesPerSecond_);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, request->lowSpeedSeconds_);
  }
  // Refuses a declared length past the limit before any byte; the body callback catches the rest.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxBodyBytes_));
  if (request->method_ == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // With an explicit size, a body containing zero bytes is sent whole instead of ending at the
    // first one.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request->requestBody_.size()));
    // libcurl keeps this pointer without copying, so the body must not change while the request
    // runs.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->requestBody_.c_str());
  }
  for (const auto& [name, value] : request->requestHeaders_) {
    // The append copies the text, so the temporary string may go at once; the list itself must
    // last until the transfer ends.
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  }
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");  // no 100-continue round trip
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    request->result_ = WebResult::ConnectionError;
    request->error_ = "Cannot start the request";
    return;
  }
  active_[easy] = std::move(transfer);
}

// Searches by the request's address because active_ is keyed by easy handle; a request that is not
// running is left as it is. The result is set before the erase, which drops the transfer's share
// of the request.
void WebClient::Abort(WebRequest& request) {
  for (auto it = active_.begin(); it != active_.end(); ++it) {
    if (it->second->request.get() != &request) continue;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->first);
    request.result_ = WebResult::ConnectionError;
    request.error_ = "Request aborted";
    active_.erase(it);
    return;
  }
}

// Several callers may poll in one frame; a repeated frame number does nothing, so transfers
// advance once.
void WebClient::PollForFrame(std::int64_t frame) {
  if (frame == lastPolledFrame_) return;
  lastPolledFrame_ = frame;
  Poll();
}

void WebClient::Poll() {
  if (active_.empty()) return;
  int running = 0;
  // The body, header and TLS callbacks run inside this call, on the caller's thread.
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    // The message is invalid once its handle is removed, so Finish gets the handle and code by
    // value.
    if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
  }
}

// Takes the transfer out of active_ first; the local pointer then keeps the request, file and
// error text alive to the end. Causes are tested from the specific to the general: HTTP status,
// file error, size limit, then curl's own code.
void WebClient::Finish(void* easy, int code) {
  const auto it = active_.find(easy);
  if (it == active_.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  active_.erase(it);
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  WebRequest& request = *transfer->request;

  long status = 0;
  curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
  request.responseCode_ = status;
  curl_off_t length = -1;
  curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  request.expectedBytes_ = length;
  const auto result = static_cast<CURLcode>(code);
  // errorAnswer means OnBody stopped the transfer itself at a status of 400 or more, so curl's
  // write error is reported as an HTTP error.
  if (result == CURLE_OK || transfer->errorAnswer) {
    if (status >= 400) {
      if (transfer->file) transfer->file->Drop();
      request.result_ = WebResult::ProtocolError;
      request.error_ =
          request.statusLine_.empty() ? "HTTP/1.1 " + std::to_string(status) : request.statusLine_;
    } else if (transfer->file && !transfer->file->Close()) {
      request.result_ = WebResult::DataProcessingError;
      request.error_ = transfer->file->error();
    } else {
      request.result_ = WebResult::Success;
    }
    return;
  }
  if (transfer->file) {
    transfer->file->Drop();
    // curl knows a failed file write only as a write error; the file's own message has the
    // system's reason, so it comes first.
    if (!transfer->file->error().empty()) {
      request.result_ = WebResult::DataProcessingError;
      request.error_ = transfer->file->error();
      return;
    }
  }
  // The limit is passed in two ways: OnBody met too many bytes, or curl refused the declared
  // length.
  if (transfer->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    request.result_ = WebResult::DataProcessingError;
    request.error_ =
        "reply body is longer than the limit of " + std::to_string(request.maxBodyBytes_) + " bytes";
    // Swapping with an empty string gives the memory back, where clear() would normally keep the
    // capacity.
    std::string().swap(request.body_);
    return;
  }
  // Prefers curl's detailed message and falls back to the general text for the code.
  request.error_ = transfer->errorText[0] != '\0' ? transfer->errorText : curl_easy_strerror(result);
  switch (result) {
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
      request.result_ = WebResult::DataProcessingError;
      break;
    default:
      request.result_ = WebResult::ConnectionError;
  }
}

}  // namespace zt::platform
