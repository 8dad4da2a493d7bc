/*
 * Decides from a header's name whether its value is a credential, and blanks such values in a copy
 * while the caller's headers stay as they are. A name counts if it equals one list entry or
 * contains another.
 */
#include "net/secret_headers.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace zt::net {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative char values, hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Whole names that carry credentials.
constexpr std::array<std::string_view, 4> kSecretNames = {"set-cookie", "cookie", "authorization",
                                                          "proxy-authorization"};
// Parts of a name that mark a credential in custom headers ("X-Auth-Token", "X-Api-Key").
constexpr std::array<std::string_view, 7> kSecretParts = {"token",  "secret",  "auth",    "session",
                                                          "apikey", "api-key", "password"};

}  // namespace

bool IsSecretHeader(std::string_view name) {
  // Only the header name is lowered, so entries in both lists must be lower case.
  const std::string lower = Lower(name);
  if (std::find(kSecretNames.begin(), kSecretNames.end(), lower) != kSecretNames.end()) return true;
  // Matches anywhere in the name: "X-Author" is masked through "auth".
  return std::any_of(kSecretParts.begin(), kSecretParts.end(),
                     [&](std::string_view part) { return lower.find(part) != std::string::npos; });
}

platform::WebHeaders MaskSecretHeaders(const platform::WebHeaders& headers) {
  platform::WebHeaders out = headers;
  for (auto& [name, value] : out)
    if (IsSecretHeader(name)) value = kMaskedHeaderValue;
  return out;
}

}  // namespace zt::net
