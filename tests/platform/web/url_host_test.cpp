#include "platform/web/url_host.hpp"

#include <gtest/gtest.h>

namespace zt::platform {
namespace {

TEST(UrlHostTest, TheHostOfAUrlOrNoneForOtherTexts) {
  struct Case {
    const char* url;
    std::optional<std::string> host;
  };
  const Case cases[] = {
      {"https://gate.example.com/auth/checkupdate", "gate.example.com"},
      {"http://user:secret@127.0.0.1:8080/x?y=1#z", "127.0.0.1"},
      {"http://[::1]:80/", "[::1]"},
      {"HTTPS://Upper.Example", "Upper.Example"},
      {"", std::nullopt},
      {"gate.example.com", std::nullopt},
      {"http://", std::nullopt},
      {"http://bad host/", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
}

}  // namespace
}  // namespace zt::platform
