#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), as .NET's Convert.ToBase64String and
// Convert.FromBase64String: white space inside the text is skipped, padding stands only at the end,
// anything else malformed raises FormatError.
#include <string>
#include <string_view>

namespace zt::platform {

std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

}  // namespace zt::platform
