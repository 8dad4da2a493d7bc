#pragma once
// One HTTP request over libcurl, run by the process-wide WebClient (web_client.hpp) on the main
// thread. Routines wait for it with `co_await *request;`. Certificates are always checked by the
// standard chain and host-name rules; redirects are followed but never from https to http. A
// request keeps its reply body in memory, or streams it to a file (GetToFile). A GET of a
// "jar:file://<zip>!/<entry>" address is answered from the zip entry; other protocols are refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/routine.hpp"

namespace zt::platform {

enum class WebResult {
  InProgress,
  Success,
  ConnectionError,      // no answer: refused, unreachable, timed out, certificate refused
  ProtocolError,        // an answer with an HTTP error status (400 and above)
  DataProcessingError,  // the answer could not be received or stored
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequest;

// Ready once the request has finished; it drives the client, so waiting alone moves transfers on.
class WebRequestDone final : public RoutineWait {
 public:
  explicit WebRequestDone(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}
  bool Ready(const RoutineTime& now) override;

 private:
  std::shared_ptr<WebRequest> request_;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  // Largest reply body kept unless a request says otherwise; enough for any text reply.
  static constexpr std::size_t kDefaultMaxBodyBytes = 4u << 20;

  static std::shared_ptr<WebRequest> Get(std::string url);
  // A POST with the given body; an empty body sends none.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
  // A POST of fields as application/x-www-form-urlencoded, in the order given.
  static std::shared_ptr<WebRequest> PostForm(std::string url, const WebHeaders& fields);
  // A GET whose body goes to `file` instead of memory: the file is created (or truncated) when
  // the first body byte arrives, and is empty after a success without a body. The body of an
  // error answer (status 400 and above) is never written: that answer ends the request at once.
  // A body past `maxBytes` fails the request as SetMaxBodyBytes says; what arrived stays in the
  // file. A file that cannot be written fails it as a data-processing error naming the system's
  // reason.
  static std::shared_ptr<WebRequest> GetToFile(std::string url, std::filesystem::path file,
                                               std::size_t maxBytes);

  // Before Send. Seconds; 0 means no time-out.
  void SetTimeout(int seconds) { timeoutSeconds_ = seconds; }
  // Before Send. A reply body longer than this fails the request as a data-processing error
  // and keeps none of the body.
  void SetMaxBodyBytes(std::size_t bytes);
  std::size_t maxBodyBytes() const { return maxBodyBytes_; }
  void SetRequestHeader(std::string name, std::string value);
  // Before Send. Slower than `bytesPerSecond` for `seconds` seconds, the request fails as a
  // connection error. Default: no floor.
  void SetLowSpeedLimit(long bytesPerSecond, long seconds);

  // Hands the request to the client; it then runs frame by frame.
  void Send();
  // Ends a request in flight as a connection error with the text "Request aborted".
  void Abort();

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  bool isDone() const { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  // The transport's or the status line's error text; empty on success.
  const std::string& error() const { return error_; }
  std::int64_t responseCode() const { return responseCode_; }
  // The body in memory; empty for a request to a file.
  const std::string& text() const { return body_; }
  const std::filesystem::path& bodyFile() const { return bodyFile_; }
  // Body bytes received so far, and the length the answer announced (-1 while unknown).
  std::int64_t bytesReceived() const { return bytesReceived_; }
  std::int64_t expectedBytes() const { return expectedBytes_; }
  // Headers of the final answer, in the order received.
  const WebHeaders& responseHeaders() const { return responseHeaders_; }

  WebRequestDone AsRoutineWait() const {
    return WebRequestDone(std::const_pointer_cast<WebRequest>(shared_from_this()));
  }

 private:
  friend class WebClient;
  WebRequest(std::string method, std::string url);
  // A "jar:file://<zip>!/<entry>" request, as the engine makes for package files on Android: the
  // entry's bytes, or an error result with its text.
  void AnswerFromArchive();

  std::string method_;
  std::string url_;
  std::string requestBody_;
  WebHeaders requestHeaders_;
  int timeoutSeconds_ = 0;
  std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
  long lowSpeedBytesPerSecond_ = 0;
  long lowSpeedSeconds_ = 0;
  std::filesystem::path bodyFile_;
  bool sent_ = false;

  WebResult result_ = WebResult::InProgress;
  std::string error_;
  std::int64_t responseCode_ = 0;
  std::string body_;
  std::int64_t bytesReceived_ = 0;
  std::int64_t expectedBytes_ = -1;
  std::string statusLine_;
  WebHeaders responseHeaders_;
};

}  // namespace zt::platform
