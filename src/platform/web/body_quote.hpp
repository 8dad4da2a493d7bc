#pragma once
// Reply bodies in log lines: a peer's body may be huge or binary, so a log line shows only its
// start, escaped, and says how long it was.
#include <cstddef>
#include <string>
#include <string_view>

namespace zt::platform {

inline constexpr std::size_t kLogQuoteBytes = 256;

// `"<first bytes>" (N bytes)`, or `"<first bytes>..." (N bytes, first M shown)` when cut. Quotes,
// backslashes and control bytes are escaped; a cut never splits a UTF-8 sequence.
std::string QuoteBodyForLog(std::string_view body, std::size_t maxBytes = kLogQuoteBytes);

}  // namespace zt::platform
