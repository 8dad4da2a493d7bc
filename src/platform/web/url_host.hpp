#pragma once
// The host part of a URL, read by the same URL parser the web client sends requests with.
#include <optional>
#include <string>

namespace zt::platform {

// Nullopt when the text is no URL with a host.
std::optional<std::string> UrlHost(const std::string& url);

}  // namespace zt::platform
