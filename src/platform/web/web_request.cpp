/*
 * Builds web requests, guards their settings and hands them to the shared client. The factories
 * return a request held by shared_ptr, and setters that check sent_ throw once it is on its way.
 * Send either answers a jar address on the spot or starts a transfer in WebClient, which fills in
 * the result. A waiting routine goes through Ready, which sends the request if needed and polls
 * the client.
 */
#include "platform/web/web_request.hpp"

#include <curl/curl.h>

#include <stdexcept>

#include "platform/assets/bundle_source.hpp"
#include "platform/web/web_client.hpp"

namespace zt::platform {

namespace {

std::string Escape(const std::string& text) {
  // A length of 0 makes libcurl measure the text with strlen, so an empty value relies on data()
  // being null-terminated and comes out empty.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (escaped == nullptr) throw std::runtime_error("web request: cannot encode form text");
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

}  // namespace

bool WebRequestDone::Ready(const RoutineTime& now) {
  // Safe to repeat at each check, as Send returns at once after the first call. A jar request is
  // finished by that first call.
  request_->Send();
  WebClient::Instance().PollForFrame(now.frame);
  return request_->isDone();
}

WebRequest::WebRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  std::shared_ptr<WebRequest> request(new WebRequest("POST", std::move(url)));
  request->requestBody_ = std::move(body);
  if (!contentType.empty()) request->SetRequestHeader("Content-Type", std::move(contentType));
  return request;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const WebHeaders& fields) {
  std::string body;
  // Fields {a, "1&2"} and {b, "x y"} give "a=1%262&b=x%20y"; escaping both parts keeps a '&' or
  // '=' inside them from splitting a field.
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += Escape(name) + "=" + Escape(value);
  }
  return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::GetToFile(std::string url, std::filesystem::path file,
                                                  std::size_t maxBytes) {
  if (file.empty()) throw std::invalid_argument("web request: no file to write the body to");
  std::shared_ptr<WebRequest> request = Get(std::move(url));
  request->bodyFile_ = std::move(file);
  request->maxBodyBytes_ = maxBytes;
  return request;
}

void WebRequest::SetLowSpeedLimit(long bytesPerSecond, long seconds) {
  if (sent_) throw std::logic_error("web request: the speed floor is set before Send");
  lowSpeedBytesPerSecond_ = bytesPerSecond;
  lowSpeedSeconds_ = seconds;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (sent_) throw std::logic_error("web request: headers are set before Send");
  // A line break would start another header line, and a colon in the name would move the border to
  // the value. Colons in the value are allowed.
  if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
    throw std::invalid_argument("web request: header name or value contains a line break or colon");
  }
  requestHeaders_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetMaxBodyBytes(std::size_t bytes) {
  if (sent_) throw std::logic_error("web request: the body limit is set before Send");
  maxBodyBytes_ = bytes;
}

void WebRequest::Send() {
  if (sent_) return;
  // Set before the request starts, so a second Send does nothing and the guarded setters refuse
  // from here on.
  sent_ = true;
  if (ParseJarPath(url_)) return AnswerFromArchive();
  WebClient::Instance().Start(shared_from_this());
}

void WebRequest::Abort() {
  WebClient::Instance().Abort(*this);
}

}  // namespace zt::platform
