#include <gtest/gtest.h>

#include <string>

#include "platform/assets/builder_zip.hpp"
#include "platform/web/web_request.hpp"
#include "support/temp_dir.hpp"

namespace zt::platform {
namespace {

TEST(WebJarTest, AJarAddressIsAnsweredFromTheArchiveOrFailsWithItsReason) {
  zt::testing::TempDir temp;
  const std::string zip = (temp.Path() / "game.apk").string();
  WriteZip(zip, {{"assets/f/p.html", "<html>"}, {"assets/empty.js", ""}});
  struct Case {
    std::string url;
    WebResult result;
    std::string text;
  };
  const Case cases[] = {
      {"jar:file://" + zip + "!/assets/f/p.html", WebResult::Success, "<html>"},
      {"jar:file://" + zip + "!/assets/empty.js", WebResult::Success, ""},
      {"jar:file://" + zip + "!/assets/missing.js", WebResult::ConnectionError, ""},
      {"jar:file://" + (temp.Path() / "none.apk").string() + "!/assets/f/p.html", WebResult::ConnectionError,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = WebRequest::Get(c.url);
    request->Send();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->text(), c.text);
    EXPECT_EQ(request->error().empty(), c.result == WebResult::Success) << request->error();
  }
}

TEST(WebJarTest, AnEntryPastTheBodyLimitIsNoSuccess) {
  zt::testing::TempDir temp;
  const std::string zip = (temp.Path() / "game.apk").string();
  WriteZip(zip, {{"assets/big.bin", std::string(64, 'x')}});
  auto request = WebRequest::Get("jar:file://" + zip + "!/assets/big.bin");
  request->SetMaxBodyBytes(63);
  request->Send();
  EXPECT_EQ(request->result(), WebResult::DataProcessingError);
  EXPECT_TRUE(request->text().empty());
}

}  // namespace
}  // namespace zt::platform
