/*
 * Quotes the start of a body for a log line. The cut is chosen on the raw bytes and escaping comes
 * after it, so the output can be longer than the limit.
 */
#include "platform/web/body_quote.hpp"

#include <cstdio>

namespace zt::platform {

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Backs off to the start of a UTF-8 sequence that `limit` would cut.
std::size_t CutAt(std::string_view body, std::size_t limit) {
  if (limit >= body.size()) return body.size();
  std::size_t cut = limit;
  // A sequence has at most three continuation bytes. With a limit of 2 and the bytes 0x61 0xC3
  // 0xA9, body[2] is a continuation byte, so the cut moves back to 1.
  for (int back = 0; back < 3 && cut > 0 && IsContinuationByte(body[cut]); ++back) --cut;
  // Still on a continuation byte means this is not valid UTF-8, so the plain limit applies.
  return IsContinuationByte(body[cut]) ? limit : cut;
}

void AppendEscaped(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7F) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
    return;
  }
  // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
  out += c;
}

}  // namespace

std::string QuoteBodyForLog(std::string_view body, std::size_t maxBytes) {
  const std::size_t shown = CutAt(body, maxBytes);
  std::string out = "\"";
  for (char c : body.substr(0, shown)) AppendEscaped(out, c);
  out += shown < body.size() ? "...\" (" : "\" (";
  out += std::to_string(body.size()) + " bytes";
  if (shown < body.size()) out += ", first " + std::to_string(shown) + " shown";
  return out + ")";
}

}  // namespace zt::platform
