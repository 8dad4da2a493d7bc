// Package files on Android are read through the web request by their "jar:" address.
#include <exception>
#include <string>

#include "platform/assets/bundle_source.hpp"
#include "platform/web/web_request.hpp"

namespace zt::platform {

// Runs inside Send, so the request is already done when Send returns and WebClient never holds it;
// responseCode_ stays 0 and responseHeaders_ stays empty, even on success.
void WebRequest::AnswerFromArchive() {
  if (method_ != "GET" || !bodyFile_.empty()) {
    result_ = WebResult::DataProcessingError;
    error_ = "An archive entry is only read into memory";
    return;
  }
  std::string body;
  try {
    body = ReadBundleSource(url_, 0);
  } catch (const BundleOpenError& e) {
    result_ = WebResult::ConnectionError;
    error_ = e.what();
    return;
  } catch (const std::exception& e) {
    result_ = WebResult::DataProcessingError;
    error_ = e.what();
    return;
  }
  // A body of exactly maxBodyBytes_ bytes passes. A longer one leaves body_ empty and both byte
  // counters at their initial values.
  if (body.size() > maxBodyBytes_) {
    result_ = WebResult::DataProcessingError;
    error_ = "The archive entry is larger than " + std::to_string(maxBodyBytes_) + " bytes";
    return;
  }
  bytesReceived_ = static_cast<std::int64_t>(body.size());
  expectedBytes_ = bytesReceived_;
  body_ = std::move(body);
  result_ = WebResult::Success;
}

}  // namespace zt::platform
