/*
 * Checks which header names count as credentials and that masking hides their values and leaves
 * the other headers as they were.
 */
#include "net/secret_headers.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zt::net {
namespace {

// Upper, lower and mixed case must give the same answer, and "x-apikey" counts without its second
// hyphen. An empty name is not secret.
TEST(SecretHeadersTest, CredentialHeadersAreKnownWhateverTheirCase) {
  const struct {
    const char* name;
    bool secret;
  } cases[] = {
      {"Set-Cookie", true},
      {"set-cookie", true},
      {"Cookie", true},
      {"AUTHORIZATION", true},
      {"Proxy-Authorization", true},
      {"X-Auth-Token", true},
      {"X-Api-Key", true},
      {"x-apikey", true},
      {"X-Session-Id", true},
      {"Client-Secret", true},
      {"Content-Type", false},
      {"Content-Length", false},
      {"X-Reason", false},
      {"Date", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSecretHeader(c.name), c.secret) << c.name;
}

TEST(SecretHeadersTest, MaskingReplacesOnlySecretValuesAndKeepsNamesAndOrder) {
  // An empty secret value is masked too, so the output does not reveal that it was empty. Both
  // Set-Cookie entries stay, in place.
  const platform::WebHeaders headers = {
      {"Content-Type", "text/plain"}, {"Set-Cookie", "a=1"}, {"X-Token", ""}, {"Set-Cookie", "b=2"}};
  const platform::WebHeaders expected = {
      {"Content-Type", "text/plain"}, {"Set-Cookie", "***"}, {"X-Token", "***"}, {"Set-Cookie", "***"}};
  EXPECT_EQ(MaskSecretHeaders(headers), expected);
  EXPECT_TRUE(MaskSecretHeaders({}).empty());
}

}  // namespace
}  // namespace zt::net
