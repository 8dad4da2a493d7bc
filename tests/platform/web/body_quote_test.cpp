#include "platform/web/body_quote.hpp"

#include <gtest/gtest.h>

namespace zt::platform {
namespace {

TEST(QuoteBodyForLogTest, QuotesTheStartEscapedAndSaysTheLength) {
  struct Case {
    const char* name;
    std::string body;
    std::size_t limit;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"empty", "", 8, R"("" (0 bytes))"},
      {"short", "ok", 8, R"("ok" (2 bytes))"},
      {"exactly the limit", "12345678", 8, R"("12345678" (8 bytes))"},
      {"cut", "123456789", 8, R"("12345678..." (9 bytes, first 8 shown))"},
      {"escaped", "a\"b\\\n\x01", 8, R"("a\"b\\\n\x01" (6 bytes))"},
      // "é" is two bytes: the cut falls inside it and backs off before it.
      {"cut inside a UTF-8 sequence", "abc\xC3\xA9z", 4, R"("abc..." (6 bytes, first 3 shown))"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteBodyForLog(c.body, c.limit), c.expected) << c.name;

  const std::string huge(10u << 20, 'x');
  const std::string quoted = QuoteBodyForLog(huge);
  EXPECT_LT(quoted.size(), kLogQuoteBytes + 64);
  EXPECT_NE(quoted.find("(10485760 bytes, first 256 shown)"), std::string::npos);
}

}  // namespace
}  // namespace zt::platform
