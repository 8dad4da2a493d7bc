#include "platform/web/web_request.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "local_http_server.hpp"
#include "platform/engine/engine.hpp"
#include "platform/web/web_client.hpp"
#include "support/temp_dir.hpp"
#include "test_certificate.hpp"

namespace zt::platform {
namespace {

using zt::testing::LocalHttpServer;

// Drives the client until the request is done, within a bound.
bool Finish(const std::shared_ptr<WebRequest>& request) {
  request->Send();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request->isDone()) {
    // The bound turns a request that never completes into a failed assertion instead of a hanging
    // test run.
    if (std::chrono::steady_clock::now() > deadline) return false;
    WebClient::Instance().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Matches the name exactly, including case, and returns the first hit. An absent header gives "",
// the same as an empty one.
std::string Header(const WebHeaders& headers, const std::string& name) {
  for (const auto& [k, v] : headers) {
    if (k == name) return v;
  }
  return {};
}

class WebRequestTest : public ::testing::Test {
 protected:
  // The CA file is set on the shared client, so leaving it would change which servers later tests
  // trust.
  void TearDown() override { WebClient::Instance().SetExtraCaFile(""); }
  LocalHttpServer http_;
};

TEST_F(WebRequestTest, GetAndPostsReachTheServerAsSent) {
  auto get = WebRequest::Get(http_.Url("/echo?id=5&x=a%20b"));
  ASSERT_TRUE(Finish(get));
  EXPECT_EQ(get->result(), WebResult::Success);
  EXPECT_EQ(get->responseCode(), 200);
  // The echo route answers method, space, body; a GET has no body, so the space ends the text.
  EXPECT_EQ(get->text(), "GET ");
  EXPECT_EQ(get->error(), "");
  EXPECT_EQ(http_.Last().get_param_value("id"), "5");
  EXPECT_EQ(http_.Last().get_param_value("x"), "a b");
  EXPECT_EQ(Header(get->responseHeaders(), "Content-Type"), "text/plain");

  auto form = WebRequest::PostForm(http_.Url("/echo"), {{"a", "1"}, {"b", "x y&z"}});
  ASSERT_TRUE(Finish(form));
  EXPECT_EQ(form->result(), WebResult::Success);
  EXPECT_EQ(http_.Last().get_header_value("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(http_.Last().get_param_value("b"), "x y&z");
  // The form encoder writes a space as %20, not as a plus, and & as %26, so "x y&z" stays one
  // value.
  EXPECT_EQ(http_.Last().body, "a=1&b=x%20y%26z");

  auto json = WebRequest::Post(http_.Url("/echo"), R"({"k":"\u00e9"})", "application/json;charset=utf-8");
  ASSERT_TRUE(Finish(json));
  EXPECT_EQ(json->text(), R"(POST {"k":"\u00e9"})");
  EXPECT_EQ(http_.Last().get_header_value("Content-Type"), "application/json;charset=utf-8");

  // An empty body must still go out as a POST and succeed.
  auto empty = WebRequest::Post(http_.Url("/echo"), "", "application/json;charset=utf-8");
  ASSERT_TRUE(Finish(empty));
  EXPECT_EQ(empty->result(), WebResult::Success);
  EXPECT_EQ(http_.Last().body, "");
  EXPECT_EQ(http_.Last().method, "POST");
}

TEST_F(WebRequestTest, FailuresAreReportedByKind) {
  auto notFound = WebRequest::Get(http_.Url("/status/404"));
  ASSERT_TRUE(Finish(notFound));
  // An error status is a ProtocolError, yet the response arrived, so code, headers and body stay
  // readable and the error text is the status line.
  EXPECT_EQ(notFound->result(), WebResult::ProtocolError);
  EXPECT_EQ(notFound->responseCode(), 404);
  EXPECT_EQ(notFound->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(notFound->text(), "body of 404");
  EXPECT_EQ(Header(notFound->responseHeaders(), "X-Reason"), "test");

  // The handler does not answer before Release, so the request ends by its time-out with no
  // response, hence code 0.
  auto held = WebRequest::Get(http_.Url("/hold"));
  held->SetTimeout(1);
  ASSERT_TRUE(Finish(held));
  EXPECT_EQ(held->result(), WebResult::ConnectionError);
  EXPECT_EQ(held->responseCode(), 0);
  EXPECT_FALSE(held->error().empty());
  // Lets the waiting handler finish; the flag stays set, so /hold on this server would now answer
  // at once.
  http_.Release();

  int closedPort;
  {
    // The inner scope destroys the server, leaving its old port number without this listener for
    // the refused case.
    LocalHttpServer gone;
    closedPort = gone.Port();
  }
  auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/echo");
  ASSERT_TRUE(Finish(refused));
  EXPECT_EQ(refused->result(), WebResult::ConnectionError);
  EXPECT_EQ(refused->responseCode(), 0);
  EXPECT_FALSE(refused->error().empty());
}

TEST_F(WebRequestTest, HttpsNeedsATrustedCertificateAndNeverRedirectsToHttp) {
  zt::testing::TempDir dir;
  const auto cert = zt::testing::MakeSelfSignedCertificate(dir.Path());
  LocalHttpServer https(cert.certFile.string(), cert.keyFile.string());

  auto untrusted = WebRequest::Get(https.Url("/echo"));
  ASSERT_TRUE(Finish(untrusted));
  EXPECT_EQ(untrusted->result(), WebResult::ConnectionError);
  // The handshake fails before any request is sent, so no route has counted anything.
  EXPECT_EQ(https.Count(), 0);

  WebClient::Instance().SetExtraCaFile(cert.certFile.string());
  auto trusted = WebRequest::Get(https.Url("/echo"));
  ASSERT_TRUE(Finish(trusted));
  EXPECT_EQ(trusted->result(), WebResult::Success) << trusted->error();

  // Leaving https for plain http ends as a ConnectionError, while the redirect below stays on
  // https and is followed to the echo route.
  auto downgrade = WebRequest::Get(https.Url("/to-http"));
  ASSERT_TRUE(Finish(downgrade));
  EXPECT_EQ(downgrade->result(), WebResult::ConnectionError);

  auto sameScheme = WebRequest::Get(https.Url("/to-echo"));
  ASSERT_TRUE(Finish(sameScheme));
  EXPECT_EQ(sameScheme->result(), WebResult::Success);
  EXPECT_EQ(sameScheme->text(), "GET ");

  // Removing the authority again refuses the server, even on a fresh request to the same host.
  WebClient::Instance().SetExtraCaFile("");
  // The server keeps connections open, so a connection accepted under the old trust may still
  // exist; the refusal shows it is not used.
  auto again = WebRequest::Get(https.Url("/echo"));
  ASSERT_TRUE(Finish(again));
  EXPECT_EQ(again->result(), WebResult::ConnectionError);
}

TEST_F(WebRequestTest, AbortEndsARequestInFlight) {
  auto held = WebRequest::Get(http_.Url("/hold"));
  held->Send();
  // Abort completes the request on the spot: it is done and out of the in-flight count without a
  // Poll.
  held->Abort();
  EXPECT_TRUE(held->isDone());
  EXPECT_EQ(held->result(), WebResult::ConnectionError);
  EXPECT_EQ(held->error(), "Request aborted");
  EXPECT_EQ(WebClient::Instance().InFlight(), 0u);
  EXPECT_THROW(held->SetRequestHeader("X", "1"), std::logic_error);
  // A line break in a value would start a new header line, so it is rejected when the header is
  // set, before any sending.
  EXPECT_THROW(WebRequest::Get("u")->SetRequestHeader("X", "a\r\nInjected: 1"), std::invalid_argument);
}

TEST_F(WebRequestTest, ReplyBodiesPastTheLimitFailTheRequest) {
  struct Case {
    const char* name;
    std::string path;
    std::size_t limit;  // 0: the default
    bool passes;
  };
  const std::vector<Case> cases = {
      {"exactly at the limit", "/bytes/1000", 1000, true},
      {"declared longer than the limit", "/bytes/1001", 1000, false},
      {"streamed without end", "/endless", 1000, false},
      {"streamed without end, default limit", "/endless", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = WebRequest::Get(http_.Url(c.path));
    if (c.limit != 0) request->SetMaxBodyBytes(c.limit);
    ASSERT_TRUE(Finish(request));
    const std::size_t limit = request->maxBodyBytes();
    if (c.passes) {
      EXPECT_EQ(request->result(), WebResult::Success);
      EXPECT_EQ(request->text(), std::string(limit, 'b'));
      continue;
    }
    EXPECT_EQ(request->result(), WebResult::DataProcessingError);
    EXPECT_EQ(request->error(), "reply body is longer than the limit of " + std::to_string(limit) + " bytes");
    EXPECT_EQ(request->text(), "");
  }
  auto sent = WebRequest::Get(http_.Url("/echo"));
  ASSERT_TRUE(Finish(sent));
  EXPECT_THROW(sent->SetMaxBodyBytes(10), std::logic_error);
}

// A body streamed to a file: written only for a good answer, capped, and failing with the
// system's reason when the file cannot take it.
TEST_F(WebRequestTest, BodiesStreamedToAFileAreCheckedAndCapped) {
  zt::testing::TempDir dir;
  struct Case {
    const char* name;
    std::string path;
    std::filesystem::path file;
    WebResult result;
    std::string error;          // the whole text, or empty for none
    std::int64_t written = -1;  // bytes in the file; -1: no file
  };
  const std::vector<Case> cases = {
      {"a body at the limit", "/bytes/1000", dir.Path() / "a.bin", WebResult::Success, "", 1000},
      {"no body", "/bytes/0", dir.Path() / "empty.bin", WebResult::Success, "", 0},
      {"an error answer", "/status/404", dir.Path() / "404.bin", WebResult::ProtocolError,
       "HTTP/1.1 404 Not Found"},
      {"declared past the limit", "/bytes/1001", dir.Path() / "long.bin", WebResult::DataProcessingError,
       "reply body is longer than the limit of 1000 bytes"},
      {"streamed without end", "/endless", dir.Path() / "endless.bin", WebResult::DataProcessingError,
       "reply body is longer than the limit of 1000 bytes"},
      {"a full disk", "/bytes/1000", "/dev/full", WebResult::DataProcessingError,
       "cannot write /dev/full: No space left on device"},
      {"no such folder", "/bytes/10", dir.Path() / "none/x.bin", WebResult::DataProcessingError,
       "cannot create " + (dir.Path() / "none/x.bin").string() + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = WebRequest::GetToFile(http_.Url(c.path), c.file, 1000);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->text(), "");
    if (c.file == "/dev/full") continue;
    std::error_code ec;
    const auto size = std::filesystem::file_size(c.file, ec);
    EXPECT_EQ(ec ? -1 : static_cast<std::int64_t>(size), c.written);
    if (c.result == WebResult::Success) {
      EXPECT_EQ(request->bytesReceived(), c.written);
      EXPECT_EQ(request->expectedBytes(), c.written);
    }
  }
}

TEST_F(WebRequestTest, ATransferBelowTheSpeedFloorFails) {
  auto held = WebRequest::Get(http_.Url("/hold"));
  held->SetLowSpeedLimit(1 << 20, 1);
  ASSERT_TRUE(Finish(held));
  EXPECT_EQ(held->result(), WebResult::ConnectionError);
  EXPECT_THAT(held->error(), ::testing::HasSubstr("too slow"));
  EXPECT_THROW(held->SetLowSpeedLimit(1, 1), std::logic_error);
}

// An empty component, needed just to own the routine.
struct Fetcher : Component {};

// The url is taken by value because the coroutine frame outlives the call that creates it. The log
// is a plain pointer, so the caller's vector must outlive the routine.
Routine FetchTwice(std::string url, std::vector<std::string>* log) {
  auto first = WebRequest::Get(url);
  co_await *first;
  log->push_back(first->text());
  auto second = WebRequest::Post(url, "two", "text/plain");
  co_await *second;
  log->push_back(second->text());
}

TEST_F(WebRequestTest, RoutinesWaitForRequestsFrameByFrame) {
  Engine engine;
  auto host = GameObject::Create("host")->AddComponent<Fetcher>();
  std::vector<std::string> log;
  const RoutineHandle routine = host->StartRoutine(FetchTwice(http_.Url("/echo"), &log));
  EXPECT_TRUE(log.empty());  // nothing finishes inside the starting call
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (routine.Running() && std::chrono::steady_clock::now() < deadline) {
    // The test does not call Poll itself, so running frames has to advance both the requests and
    // the routine waiting on them.
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"GET ", "POST two"}));
}

}  // namespace
}  // namespace zt::platform
