// The three HTTP requests of the network manager, each a routine hosted by the component.
#include <stdexcept>

#include "logging/log.hpp"
#include "net/network_manager.hpp"
#include "net/secret_headers.hpp"
#include "platform/core/log_console.hpp"

namespace zt::net {

namespace {

using platform::WebRequest;
using platform::WebResult;

// Keeps empty parts: "a=" gives "a" and "", and empty text gives one empty part. The result
// therefore has at least one entry.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool Failed(const WebRequest& request) {
  return request.result() != WebResult::Success;
}

// Form and query requests answer the same way.
void Answer(const WebRequest& request, const NetworkManager::Callback& callback) {
  // The callback receives the error text first and the response body second. The body is passed on
  // failure as well, and a failure is logged even without a callback.
  if (Failed(request)) {
    logging::Log::Info("NetworkManager post err: {0}, {1}", request.url(), request.error());
    if (callback) callback(request.error(), request.text());
  } else if (callback) {
    callback("", request.text());
  }
}

// The parameters are taken by value because they live in the coroutine frame; references could
// dangle once the caller has returned and the routine is suspended.
platform::Routine FormRoutine(std::string url, std::string data, NetworkManager::Callback callback,
                              int timeout) {
  platform::WebHeaders fields;
  // All pieces are parsed before the request is created, so one bad piece means nothing is sent.
  // Empty data counts as one piece without "=" and ends in that error.
  for (const std::string& piece : Split(data, '&')) {
    const auto parts = Split(piece, '=');
    if (parts.size() < 2) {
      // Reported to the caller rather than leaving it waiting for an answer that never comes.
      const std::string error = "NetworkManager.Post: form data piece \"" + piece + "\" has no \"=\"";
      platform::Console().LogError(error);
      if (callback) callback(error, "");
      co_return;
    }
    fields.emplace_back(parts[0], parts[1]);  // a value ends before a second "="
  }
  auto request = WebRequest::PostForm(url, fields);
  request->SetTimeout(timeout);
  request->Send();  // in flight from the first step, so a stopped routine still leaves it running
  co_await *request;
  Answer(*request, callback);
}

platform::Routine QueryRoutine(std::string url, std::string data, NetworkManager::Callback callback,
                               int timeout) {
  // The data is appended exactly as given, so the caller must have escaped it for a URL.
  auto request = WebRequest::Get(url + "?" + data);
  request->SetTimeout(timeout);
  request->Send();
  co_await *request;
  Answer(*request, callback);
}

platform::Routine JsonRoutine(std::string url, std::string json, NetworkManager::Callback callback,
                              int timeout) {
  auto request = WebRequest::Post(url, json, "application/json;charset=utf-8");
  request->SetTimeout(timeout);
  request->Send();
  co_await *request;
  std::string error;
  if (Failed(*request)) {
    const std::string code = std::to_string(request->responseCode());
    // Headers can carry cookies and tokens: the log shows their names, not their values.
    const platform::WebHeaders masked = MaskSecretHeaders(request->responseHeaders());
    logging::Log::Info("POST ERROR code: {0}, err: {1}, header: {2}, url: {3}", code, request->error(),
                       NetworkManager::ToPrettyString(&masked), url);
    if (request->error().empty()) {
      error = "http error: " + code;
    } else if (request->responseCode() != 0) {
      error = request->error() + ". http error: " + code;
    } else {
      error = request->error();
    }
  }
  const std::string text = request->text();
  request.reset();  // released before the answer, as the request is no longer needed
  if (callback) callback(error, text);
}

}  // namespace

void NetworkManager::Post(const std::string& url, const std::string& data, Callback callback) {
  // Overwrites the handle of the previous Post or PostCheckId, so StopConnectHttp reaches the
  // latest of them and an earlier one runs on.
  lastRoutine_ = StartRoutine(FormRoutine(url, data, std::move(callback), timeout));
}

void NetworkManager::PostCheckId(const std::string& url, const std::string& data, Callback callback) {
  lastRoutine_ = StartRoutine(QueryRoutine(url, data, std::move(callback), timeout));
}

void NetworkManager::StopConnectHttp() {
  StopRoutine(lastRoutine_);
  // Dropping the handle keeps a repeated call from stopping the same routine again.
  lastRoutine_ = {};
}

void NetworkManager::PostJson(const std::string& url, const std::string& jsonParam, Callback callback,
                              int customTimeout) {
  // The handle is not stored, so StopConnectHttp does not affect JSON requests, and starting one
  // leaves the stored handle as it was. The timeout is the caller's, not the member used by the
  // other two.
  StartRoutine(JsonRoutine(url, jsonParam, std::move(callback), customTimeout));
}

}  // namespace zt::net
