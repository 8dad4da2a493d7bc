/*
 * Sends real HTTP and HTTPS requests from a NetworkManager component to a server inside the test
 * process and checks what each side saw. A request ends in a callback with an error text and a
 * body, which the tests store in optional slots. Answers arrive while the engine runs frames, so a
 * test starts requests, runs frames until its slots fill, and then checks them. The last tests
 * cover requests that are stopped or whose manager is destroyed, where the slot must stay empty.
 */
#include <gtest/gtest.h>

#include <optional>

#include "net/network_manager.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/web/local_http_server.hpp"
#include "platform/web/test_certificate.hpp"
#include "platform/web/web_client.hpp"
#include "support/temp_dir.hpp"

namespace zt::net {
namespace {

using platform::Engine;
using platform::GameObject;

// What a callback received. Held in an optional, it tells a callback with no error from one that
// has not been called.
struct Answer {
  std::string error;
  std::string text;
};

class HttpRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override { manager_ = GameObject::Create("NetworkManager")->AddComponent<NetworkManager>(); }
  // The web client is one shared instance, so a certificate file set by one test would otherwise
  // still be in use in the next.
  void TearDown() override { platform::WebClient::Instance().SetExtraCaFile(""); }

  NetworkManager::Callback Into(std::optional<Answer>& slot) {
    // The slot is captured by reference and must outlive the frames in which the request can still
    // end.
    return [&slot](const std::string& e, const std::string& t) { slot = Answer{e, t}; };
  }

  // Runs frames until every slot is filled (bounded).
  bool FramesUntil(std::initializer_list<std::optional<Answer>*> slots) {
    // The limit turns a lost callback into a failed test instead of a hang. The slots are checked
    // before the clock, so an answer that arrives in the last frame still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      bool all = true;
      for (auto* s : slots) all = all && s->has_value();
      if (all) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Declared first, so the engine exists before the other members and is destroyed after them.
  Engine engine_;
  zt::testing::LocalHttpServer http_;
  platform::Handle<NetworkManager> manager_;
};

TEST_F(HttpRequestsTest, FormQueryAndJsonRequestsAsSent) {
  std::optional<Answer> form, query, emptyQuery, json, emptyJson;
  manager_->Post(http_.Url("/echo"), "a=1&b=2=3", Into(form));
  ASSERT_TRUE(FramesUntil({&form}));
  EXPECT_EQ(form->error, "");
  // The form text is split at & and then at =. The pair b=2=3 yields the value 2, and the part
  // after the second = is dropped.
  EXPECT_EQ(form->text, "POST a=1&b=2");
  EXPECT_EQ(http_.Last().get_header_value("Content-Type"), "application/x-www-form-urlencoded");

  manager_->PostCheckId(http_.Url("/echo"), "id=5", Into(query));
  ASSERT_TRUE(FramesUntil({&query}));
  EXPECT_EQ(query->error, "");
  EXPECT_EQ(http_.Last().get_param_value("id"), "5");

  manager_->PostCheckId(http_.Url("/echo"), "", Into(emptyQuery));
  ASSERT_TRUE(FramesUntil({&emptyQuery}));
  EXPECT_EQ(emptyQuery->error, "");
  EXPECT_TRUE(http_.Last().params.empty());

  manager_->PostJson(http_.Url("/echo"), R"({"k":1})", Into(json), 4);
  manager_->PostJson(http_.Url("/echo"), "", Into(emptyJson), 4);
  ASSERT_TRUE(FramesUntil({&json, &emptyJson}));
  EXPECT_EQ(json->error, "");
  EXPECT_EQ(json->text, R"(POST {"k":1})");
  EXPECT_EQ(emptyJson->text, "POST ");
  // Either JSON request may reach the server last, but both carry this content type, so the check
  // does not depend on their order.
  EXPECT_EQ(http_.Last().get_header_value("Content-Type"), "application/json;charset=utf-8");
}

TEST_F(HttpRequestsTest, FailuresEndInTheCallbackWithTheirErrorText) {
  std::optional<Answer> formError, json404, refused, slow, badForm;
  manager_->Post(http_.Url("/status/500"), "a=1", Into(formError));
  manager_->PostJson(http_.Url("/status/404"), "{}", Into(json404), 4);
  int closedPort;
  {
    // This server exists just long enough to learn a port number. Once it is gone nothing listens
    // there, and the request below fails to connect.
    zt::testing::LocalHttpServer gone;
    closedPort = gone.Port();
  }
  manager_->PostJson("http://127.0.0.1:" + std::to_string(closedPort) + "/x", "{}", Into(refused), 4);
  // The held request gets no answer until Release, so this timeout has to end it within the bound
  // of FramesUntil.
  manager_->timeout = 1;
  manager_->PostCheckId(http_.Url("/hold"), "q=1", Into(slow));
  manager_->Post(http_.Url("/echo"), "novalue", Into(badForm));
  ASSERT_TRUE(FramesUntil({&formError, &json404, &refused, &slow, &badForm}));
  http_.Release();

  // A form request reports the status line alone, while a JSON request adds the numeric code after
  // it. Both still pass on the body of the error page.
  EXPECT_EQ(formError->error, "HTTP/1.1 500 Internal Server Error");
  EXPECT_EQ(formError->text, "body of 500");
  EXPECT_EQ(json404->error, "HTTP/1.1 404 Not Found. http error: 404");
  EXPECT_EQ(json404->text, "body of 404");
  EXPECT_FALSE(refused->error.empty());
  EXPECT_EQ(refused->error.find("http error"), std::string::npos);  // code 0: the text alone
  EXPECT_FALSE(slow->error.empty());
  // A form part without = ends in the callback too, with an error that quotes the part.
  EXPECT_NE(badForm->error.find("novalue"), std::string::npos);
}

TEST_F(HttpRequestsTest, APostErrorLineNamesEveryHeaderButMasksCredentials) {
  std::optional<Answer> json404;
  manager_->PostJson(http_.Url("/status/404"), "{}", Into(json404), 4);
  ASSERT_TRUE(FramesUntil({&json404}));
  std::string line;
  for (const auto& message : platform::Console().Messages(platform::LogType::Log))
    if (message.find("POST ERROR code: 404") != std::string::npos) line = message;
  ASSERT_FALSE(line.empty());
  // The spaces on both sides make the search match the whole value, so a longer value after
  // X-Reason= would not pass. Set-Cookie keeps its name in the line and shows *** for its value.
  EXPECT_NE(line.find(" X-Reason=test "), std::string::npos) << line;
  EXPECT_NE(line.find(" Set-Cookie=*** "), std::string::npos) << line;
  EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
  EXPECT_NE(line.find("url: " + http_.Url("/status/404")), std::string::npos) << line;
}

TEST_F(HttpRequestsTest, BadCertificateIsRefusedUntilItsAuthorityIsTrusted) {
  zt::testing::TempDir dir;
  const auto cert = zt::testing::MakeSelfSignedCertificate(dir.Path());
  zt::testing::LocalHttpServer https(cert.certFile.string(), cert.keyFile.string());
  std::optional<Answer> refused, accepted;
  manager_->PostJson(https.Url("/echo"), "{}", Into(refused), 4);
  ASSERT_TRUE(FramesUntil({&refused}));
  EXPECT_FALSE(refused->error.empty());
  // The connection is refused during the TLS handshake, so no request reaches the server's
  // handlers.
  EXPECT_EQ(https.Count(), 0);

  // A self-signed certificate is its own authority, so the same file can be given as the extra one
  // to trust. The next request then succeeds against the same server.
  platform::WebClient::Instance().SetExtraCaFile(cert.certFile.string());
  manager_->PostJson(https.Url("/echo"), "{}", Into(accepted), 4);
  ASSERT_TRUE(FramesUntil({&accepted}));
  EXPECT_EQ(accepted->error, "");
  EXPECT_EQ(accepted->text, "POST {}");
}

TEST_F(HttpRequestsTest, StopConnectHttpDropsOnlyTheLastFormOrQueryCallback) {
  std::optional<Answer> form, json;
  manager_->Post(http_.Url("/echo"), "a=1", Into(form));
  manager_->PostJson(http_.Url("/echo"), "{}", Into(json), 4);
  // The JSON request was started last, yet the stop applies to the form request: JSON requests are
  // not what this call tracks.
  manager_->StopConnectHttp();
  ASSERT_TRUE(FramesUntil({&json}));
  // The stopped request still reaches the server; its answer goes nowhere.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Polls the client directly until both requests have been counted, because the JSON answer may
  // come back before the form request arrives.
  while (http_.Count() < 2 && std::chrono::steady_clock::now() < deadline) {
    platform::WebClient::Instance().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(http_.Count(), 2);
  // Gives a late answer a few frames in which it could still reach the callback.
  engine_.RunFrames(3);
  EXPECT_FALSE(form.has_value());
}

TEST_F(HttpRequestsTest, DestroyingTheManagerEndsItsRequestsWithoutCallbacks) {
  std::optional<Answer> held;
  manager_->PostCheckId(http_.Url("/hold"), "", Into(held));
  // The manager goes while its request is held open, and a frame runs before the server is
  // released. The answer therefore comes after the destruction, and the callback must not run.
  platform::Destroy(manager_->OwnerHandle());
  engine_.RunFrame();
  http_.Release();
  engine_.RunFrames(5);
  EXPECT_FALSE(held.has_value());
}

}  // namespace
}  // namespace zt::net
