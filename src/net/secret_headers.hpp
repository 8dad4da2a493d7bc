#pragma once
// Response headers as they may appear in a log line: values of headers that carry credentials
// (cookies, authorization, tokens, keys, sessions) are masked, names and order stay.
#include <string_view>

#include "platform/web/web_request.hpp"

namespace zt::net {

inline constexpr std::string_view kMaskedHeaderValue = "***";

// True for a header whose value is a credential; names compare without case.
bool IsSecretHeader(std::string_view name);

// A copy of `headers` with every secret header's value replaced by kMaskedHeaderValue.
platform::WebHeaders MaskSecretHeaders(const platform::WebHeaders& headers);

}  // namespace zt::net
