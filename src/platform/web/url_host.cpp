/*
 * Parses the URL with libcurl and copies out its host. The unique_ptr frees the parser handle on
 * each return, while the host string is libcurl's own allocation and goes back through curl_free.
 */
#include "platform/web/url_host.hpp"

#include <curl/curl.h>

#include <memory>

namespace zt::platform {

std::optional<std::string> UrlHost(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  char* host = nullptr;
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
    return std::nullopt;
  std::string text(host);
  curl_free(host);
  return text;
}

}  // namespace zt::platform
