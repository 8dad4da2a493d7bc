// The development content host: files streamed whole or by range, connections kept for the next
// request, and the faults it can be told to play on one path.
#include "devservers/content_host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace zt::devservers {
namespace {

// Taken from the host, so the sizes below stay at the chunk's border if it changes.
constexpr std::size_t kChunk = ContentHost::kChunkBytes;

// Bytes that differ from their neighbours, so a chunk sent from the wrong offset shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // The i / 251 term keeps the bytes from repeating every 256: byte 0 is 0, byte 256 is 1.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
  return bytes;
}

class ContentHostTest : public ::testing::Test {
 protected:
  // The served folder is one level inside the temporary one, which leaves room for a file beside
  // it that must not be served.
  ContentHostTest() : server(temp.Path() / "content") {}

  // A file of the content folder; returns its URL path.
  std::string Host(const std::string& name, const std::string& body) const {
    temp.Write("content/" + name, body);
    return "/" + name;
  }

  // The order of these members matters: the server's folder lies in temp, and the client needs the
  // port of a server already built.
  zt::testing::TempDir temp;
  ContentHostServer server;
  httplib::Client client{"127.0.0.1", server.Port()};
};

TEST_F(ContentHostTest, FilesArriveWholeAtEverySizeAroundTheChunk) {
  // An empty file, a single byte, one byte either side of a full chunk, the full chunk itself, and
  // a size that takes three chunks and a rest of 17 bytes.
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 17}) {
    const std::string body = Pattern(size);
    const std::string path = Host("sized/" + std::to_string(size) + ".bin", body);
    const auto res = client.Get(path);
    ASSERT_TRUE(res) << size << ": " << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200) << size;
    EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(size));
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary body; the size
    // is printed instead.
    EXPECT_TRUE(res->body == body) << size << ": " << res->body.size() << " bytes arrived";
  }
}

TEST_F(ContentHostTest, ARangeAcrossAChunkBorderIsServedFromItsOffset) {
  const std::string body = Pattern(2 * kChunk + 9);
  const std::string path = Host("ranged.bin", body);
  // Both ends are inclusive, as in an HTTP range: three bytes before the border and five from it
  // on, eight in all, hence the + 1 in the expected substring.
  const std::size_t first = kChunk - 3, last = kChunk + 4;
  const auto res = client.Get(path, {httplib::make_range_header({{first, last}})});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 206);
  EXPECT_EQ(res->body, body.substr(first, last - first + 1));
}

TEST_F(ContentHostTest, OnlyRegularFilesInsideTheFolderAreServed) {
  temp.Write("outside.bin", "secret");
  Host("sub/inner.bin", "inner");
  // A missing file, a folder, the root, and two paths that climb to the file beside the content
  // folder.
  for (const char* path : {"/missing.bin", "/sub", "/", "/../outside.bin", "/sub/../../outside.bin"}) {
    const auto res = client.Get(path);
    // A refusal must still be an HTTP answer, not a dropped connection; which error status it
    // carries is left open.
    ASSERT_TRUE(res) << path;
    EXPECT_GE(res->status, 400) << path;
    EXPECT_THAT(res->body, ::testing::Not(::testing::HasSubstr("secret"))) << path;
  }
}

TEST_F(ContentHostTest, OneConnectionCarriesTheNextRequests) {
  int connections = 0;
  client.set_keep_alive(true);
  // The client runs this callback for a socket it creates, so the count is the number of
  // connections opened.
  client.set_socket_options([&connections](socket_t) { ++connections; });
  // The first body is longer than a chunk, so the connection must also survive an answer sent in
  // several pieces.
  const std::vector<std::string> paths = {Host("a.bin", Pattern(kChunk + 5)), Host("b.bin", "b"),
                                          Host("c.bin", Pattern(3))};
  for (const auto& path : paths) {
    const auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 200) << path;
  }
  EXPECT_EQ(connections, 1);
  // The host's log lists the requested paths in the order they came.
  EXPECT_EQ(server.host.Log(), paths);
}

// Runs each case's faults against one path and compares three answers in a row, so that a fault
// ending too early or too late shows.
TEST_F(ContentHostTest, FaultsShapeTheNextAnswersThenTheFileReturns) {
  struct Answer {
    int status;
    std::optional<std::string> body;  // none: the file itself
  };
  const std::string path = "/fault.bin";
  struct Case {
    const char* name;
    std::function<void(ContentHost&)> fault;
    std::vector<Answer> answers;
  };
  const std::vector<Case> cases = {
      {"fail twice with 503",
       [&](ContentHost& h) { h.FailPath(path, 2, 503); },
       {{503, "fault on " + path}, {503, "fault on " + path}, {200, std::nullopt}}},
      {"a wrong body once",
       [&](ContentHost& h) { h.WrongBody(path, 1); },
       {{200, "wrong body of " + path}, {200, std::nullopt}, {200, std::nullopt}}},
      {"a failure, then a wrong body",
       [&](ContentHost& h) {
         // Faults queue up in the order they are set: the failure is used up first, then the wrong
         // body. Without a status given, the failure answers 500.
         h.FailPath(path, 1);
         h.WrongBody(path, 1);
       },
       {{500, "fault on " + path}, {200, "wrong body of " + path}, {200, std::nullopt}}},
      {"a replaced body every time",
       [&](ContentHost& h) { h.ReplaceBody(path, "list"); },
       {{200, "list"}, {200, "list"}, {200, "list"}}},
  };
  const std::string body = Pattern(2 * kChunk + 5);
  Host("fault.bin", body);
  for (const auto& c : cases) {
    // The cases share one path and one server, so faults left from the case before would shape
    // this one's answers.
    server.host.ClearFaults();
    c.fault(server.host);
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      const auto res = client.Get(path);
      ASSERT_TRUE(res) << c.name << " #" << i;
      EXPECT_EQ(res->status, c.answers[i].status) << c.name << " #" << i;
      EXPECT_TRUE(res->body == c.answers[i].body.value_or(body))
          << c.name << " #" << i << ": " << res->body.size();
    }
  }
}

// Only the lower bound is checked, so a slow machine cannot fail the test. The clock starts before
// the request and is steady, so a change of the system time does not matter.
TEST_F(ContentHostTest, AStalledPathAnswersWithTheFileNoSoonerThanItsDelay) {
  const std::string body = Pattern(kChunk + 1);
  const std::string path = Host("slow.bin", body);
  const auto delay = std::chrono::milliseconds(200);
  server.host.Stall(path, delay);
  const auto asked = std::chrono::steady_clock::now();
  const auto res = client.Get(path);
  const auto answered = std::chrono::steady_clock::now();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_TRUE(res->body == body);
  EXPECT_GE(answered - asked, delay);
}

}  // namespace
}  // namespace zt::devservers
