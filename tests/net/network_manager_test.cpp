/*
 * Drives a NetworkManager component through hand-run engine frames against a local game server and
 * reads the outcome from a Lua module. Socket traffic lands in the process-wide queues behind
 * NetEvents(); RunFrame moves it from there into the module's hooks, which write lines to a log or
 * raise a count that the tests compare. Since frames run when a test asks for them, a test can
 * look at the queues before delivery. The queues, the import hook and the socket state outlive a
 * single test, so the fixture resets them on both sides. ConnectServer imports the module, so a
 * test installs its own module before connecting.
 */
#include "net/network_manager.hpp"

#include <gtest/gtest.h>

#include "lua/kit.hpp"
#include "net/frame_codec.hpp"
#include "net/hooks.hpp"
#include "net/lua_bindings.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/web/web_client.hpp"
#include "socket_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zt::net {
namespace {

using platform::Engine;
using platform::GameObject;

// A "Net/Network" module that records every hook call as one line in module.log.
constexpr const char* kRecordingModule = R"(
  local M = { log = {} }
  function M:OnConnect() table.insert(self.log, "connect") end
  function M:OnDisconnect() table.insert(self.log, "disconnect") end
  function M:OnSocket(packetId, name, reqId, data)
    assert(math.type(packetId) == "integer" and math.type(reqId) == "integer")
    if name == "boom" then error("script failed") end
    table.insert(self.log, string.format("%d %s %d %s", packetId, name, reqId, data))
  end
  return M
)";

// Gives a test one engine, one Lua state, one server and one manager, wired together through the
// import hook.
class NetworkManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: a connect still pending from an earlier test has to settle before its
    // socket can be closed, and the queues are emptied after the close so that nothing queued up
    // to that point reaches this test.
    ASSERT_TRUE(testing::WaitNotConnecting());
    SocketClient::CloseSocket(false);
    NetEvents().Clean();
    NetEvents().SetMaxHeldBytes(NetEventQueues::kDefaultMaxHeldBytes);
    SetModule(kRecordingModule);
    server_.Start();
    manager_ = GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
  }
  void TearDown() override {
    SocketClient::CloseSocket(false);
    testing::WaitNotConnecting();
    // The import hook captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    RestoreDefaultHooks();
    NetEvents().Clean();
    NetEvents().SetMaxHeldBytes(NetEventQueues::kDefaultMaxHeldBytes);
  }

  void SetModule(const std::string& code) {
    module_ = code.empty() ? lua::Ref() : lua::Run<lua::Ref>(lua_, code, "Net/Network");
    // The hook looks up module_ when it is called, so a test may swap the module at will as long
    // as it does so before the connect that imports it. The recorded paths let a test check what
    // was asked for and how often.
    Hooks().importModule = [this](const std::string& path) {
      imported_.push_back(path);
      return module_;
    };
  }

  // Reads the log of whatever module_ holds now; after a swap, lines written to the former module
  // are out of reach.
  std::vector<std::string> Log() { return module_.As<lua::Table>().Get<std::vector<std::string>>("log"); }

  // Runs frames until the module's log has `count` lines (bounded).
  bool FramesUntil(std::size_t count) {
    // The log is checked before a frame is run, so a count already reached costs no frame. The
    // last frame may add several lines, so the log can end up longer than asked. The short sleep
    // leaves the socket side time to queue more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Log().size() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Leaves the log at exactly one line in the usual case, which is why the tests count on from 2.
  // The accept is awaited as well because the client can see its connect finish before the server
  // has a session to send on.
  void ConnectAndDeliverConnected() {
    manager_->ConnectServer("127.0.0.1", server_.Port());
    ASSERT_TRUE(FramesUntil(1));
    ASSERT_EQ(Log().back(), "connect");
    ASSERT_TRUE(server_.WaitForAccepted(1));
  }

  // Polls the queue without running a frame, so what it waits for is still undelivered when it
  // returns.
  static bool WaitQueued(std::size_t messages) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (NetEvents().ApproxMessages() < messages) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  Engine engine_;
  lua::StateOwner lua_;
  // Declared after lua_, so it is destroyed first and the reference is released while the Lua
  // state still exists.
  lua::Ref module_;
  std::vector<std::string> imported_;
  devservers::GameServer server_;
  platform::Handle<NetworkManager> manager_;
};

TEST_F(NetworkManagerTest, MessagesReachOnSocketOnlyInsideAFrame) {
  ConnectAndDeliverConnected();
  // One entry means that connecting and the frames run so far imported the module a single time.
  EXPECT_EQ(imported_, std::vector<std::string>{"Net/Network"});
  EXPECT_EQ(NetworkManager::Instance.Get(), manager_.Get());

  // One compressed batch of two messages and one plain batch of one; the log must not show the
  // difference. The empty body of "Bc" leaves its expected line ending in a space.
  server_.SendBatch(9, {Message(9, "A", 1, ToBytes("xy")), Message(9, "Bc", 2, {})}, true);
  server_.SendBatch(10, {Message(10, "C", 3, ToBytes("z"))}, false);
  ASSERT_TRUE(WaitQueued(3));
  EXPECT_EQ(Log().size(), 1u);  // nothing is delivered between frames
  engine_.RunFrame();
  EXPECT_EQ(Log(), (std::vector<std::string>{"connect", "9 A 1 xy", "9 Bc 2 ", "10 C 3 z"}));

  // Both directions through the manager: the echo comes back as a message.
  server_.SetHandler(devservers::GameServer::EchoHandler());
  manager_->SendMessage(ToBytes("ping"), "Echo", 42);
  ASSERT_TRUE(FramesUntil(5));
  EXPECT_EQ(Log().back(), "1 Echo 42 ping");

  // The server ends the session here, so the later Close finds a connection that is already down
  // and must not report it again.
  server_.CloseSession();
  ASSERT_TRUE(FramesUntil(6));
  EXPECT_EQ(Log().back(), "disconnect");
  manager_->Close();
  engine_.RunFrames(3);
  EXPECT_EQ(Log().size(), 6u);  // no second disconnect
}

TEST_F(NetworkManagerTest, ConnectionEventsOfAFrameComeBeforeItsMessages) {
  ConnectAndDeliverConnected();
  // Queued as message, disconnect, message, but logged with the disconnect first: connection
  // events and messages wait in separate queues, and a frame empties the former before the latter.
  // Among themselves the messages keep their order.
  NetworkManager::AddEvent(1, "first", 1, ToBytes("a"));
  NetworkManager::AddConnEvent(ConnEvent::Disconnected);
  NetworkManager::AddEvent(1, "second", 2, ToBytes("b"));
  engine_.RunFrame();
  EXPECT_EQ(Log(), (std::vector<std::string>{"connect", "disconnect", "1 first 1 a", "1 second 2 b"}));
}

// Counts messages, checks they come in order, and calls `quit` (when set) at the `quitAt`th.
constexpr const char* kCountingModule = R"(
  local M = { log = {}, count = 0 }
  function M:OnConnect() table.insert(self.log, "connect") end
  function M:OnSocket(packetId, name, reqId, data)
    assert(reqId == self.count, "out of order")
    self.count = self.count + 1
    if self.count == self.quitAt then self.quit() end
  end
  return M
)";

// A peer that sends without pause cannot hold a frame open: each frame delivers about the
// queue's limit and the rest waits for the next, in order.
TEST_F(NetworkManagerTest, AFloodIsDeliveredALimitsWorthPerFrame) {
  constexpr std::size_t kLimit = 64 * 1024;
  constexpr int kCount = 1000;
  const Message sample(1, "m", 0, Bytes(4000, 'x'));
  // Set before the connect, so the limit already holds when the first bytes come in.
  NetEvents().SetMaxHeldBytes(kLimit);
  SetModule(kCountingModule);
  ConnectAndDeliverConnected();
  Bytes stream;
  for (int i = 0; i < kCount; ++i) {
    const Bytes frame = EncodeServerFrame(1, {{Message(1, "m", i, sample.Data)}}, false);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  // A thousand bodies of 4000 bytes make about 4 MB, some sixty times the limit, so delivery has
  // to spread over many frames.
  server_.SendRaw(std::move(stream));

  const auto count = [this] { return module_.As<lua::Table>().Get<int>("count"); };
  // The division rounds down and the extra one stands for the message that crosses the limit. If a
  // message cost 4100 bytes, 65536 / 4100 gives 15; fifteen hold 61500 bytes, below the limit, and
  // the sixteenth brings 65600 and fills the queue, so 16 may arrive in a frame.
  const std::size_t perFrame = kLimit / NetEventQueues::HeldCost(sample) + 1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (count() < kCount && std::chrono::steady_clock::now() < deadline) {
    const int before = count();
    engine_.RunFrame();
    ASSERT_LE(static_cast<std::size_t>(count() - before), perFrame);
  }
  // This also proves the order: a message out of turn fails the module's assert before count is
  // raised, so count would stop short of kCount and the loop would run into its deadline.
  EXPECT_EQ(count(), kCount);
}

TEST_F(NetworkManagerTest, AQuitEndsTheFramesDeliveryTheRestWaits) {
  SetModule(kCountingModule);
  ConnectAndDeliverConnected();
  // The hook reads quitAt from the live table at each message, so it can be set after the module
  // was imported. Until then it is nil and matches no count.
  module_.As<lua::Table>().Set("quitAt", 3);
  module_.As<lua::Table>().Set("quit", std::function<void()>([] { platform::Application::Quit(); }));
  // The ids start at 0 because the module compares reqId with its count before raising it. The
  // quit comes while id 2 is handled, which leaves ids 3 to 9 queued.
  for (int i = 0; i < 10; ++i) NetworkManager::AddEvent(1, "m", i, {});
  engine_.RunFrame();
  EXPECT_TRUE(platform::Application::QuitRequested());
  EXPECT_EQ(module_.As<lua::Table>().Get<int>("count"), 3);
  // Nothing queued is lost: a frame after the quit (had the runner gone on) delivers the rest.
  platform::Application::State().quit.reset();
  // The count goes on from 3 to 10 without meeting quitAt again, so no second quit cuts this frame
  // short.
  engine_.RunFrame();
  EXPECT_EQ(module_.As<lua::Table>().Get<int>("count"), 10);
}

TEST_F(NetworkManagerTest, ReconnectNeverDeliversTheOldConnectionsItems) {
  ConnectAndDeliverConnected();
  // Read before ReConnect, which makes another connection current; the id is needed below to queue
  // items in the old connection's name.
  const std::uint64_t old = SocketClient::CurrentConnectionId();
  server_.SendBatch(3, {Message(3, "old", 1, ToBytes("o"))}, false);
  ASSERT_TRUE(WaitQueued(1));
  manager_->ReConnect();
  // A completion of the old connection that slipped past the clean-up still carries its origin.
  NetEvents().AddEvent(old, Message(3, "late", 2, ToBytes("l")));
  NetEvents().AddConnEvent(old, ConnEvent::Disconnected);
  ASSERT_TRUE(FramesUntil(2));
  ASSERT_TRUE(server_.WaitForAccepted(2));
  // Two sessions have been accepted by now, so the new one is named explicitly.
  server_.SendBatch(4, {Message(4, "new", 3, ToBytes("n"))}, false, server_.LatestSession());
  ASSERT_TRUE(FramesUntil(3));
  // Neither "old", which was queued before the reconnect, nor "late" and the old Disconnected,
  // queued after it, may show up here.
  EXPECT_EQ(Log(), (std::vector<std::string>{"connect", "connect", "4 new 3 n"}));
}

// A hook that reconnects makes the new connection current in the middle of the delivery; what
// that connection queues during the same pass is its own, not an older connection's.
TEST_F(NetworkManagerTest, AReconnectFromAHookDeliversTheNewConnectionsEvents) {
  SetModule(R"(
    local M = { log = {} }
    function M:OnConnect() table.insert(self.log, "connect") end
    function M:OnDisconnect() table.insert(self.log, "disconnect"); reconnect() end
    return M
  )");
  // The function is left on the Lua stack and lua_setglobal takes it from there. The module looks
  // up the name reconnect when OnDisconnect runs, so defining it after the module was loaded is
  // early enough.
  lua::PushFunction(
      lua_.L(),
      [this] {
        manager_->ConnectServer("127.0.0.1", server_.Port());
        // Returns once the new connection's Connected is queued, so the same pass takes it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // This wait runs inside the hook and so inside the frame; no other frame can take the new
        // event meanwhile. The deadline keeps a failed connect from hanging the test.
        while (NetEvents().ApproxConnEvents() == 0 && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      },
      "", "reconnect");
  lua_setglobal(lua_.L(), "reconnect");
  ConnectAndDeliverConnected();
  manager_->Close();
  ASSERT_TRUE(FramesUntil(3));
  EXPECT_EQ(Log(), (std::vector<std::string>{"connect", "disconnect", "connect"}));
}

TEST_F(NetworkManagerTest, LuaErrorLosesOneMessageTheRestArriveNextFrame) {
  ConnectAndDeliverConnected();
  NetworkManager::AddEvent(1, "a", 1, {});
  // The module raises its error before it writes to the log, so "boom" leaves no line. The failed
  // message is not retried, and "c" behind it waits for the following frame.
  NetworkManager::AddEvent(1, "boom", 2, {});
  NetworkManager::AddEvent(1, "c", 3, {});
  engine_.RunFrame();
  EXPECT_EQ(Log(), (std::vector<std::string>{"connect", "1 a 1 "}));
  engine_.RunFrame();
  EXPECT_EQ(Log(), (std::vector<std::string>{"connect", "1 a 1 ", "1 c 3 "}));
  bool logged = false;
  // Either log type will do; what counts is that the script's own error text reaches the console.
  for (const auto& m : platform::Console().Messages(platform::LogType::Exception)) {
    logged = logged || m.find("script failed") != std::string::npos;
  }
  for (const auto& m : platform::Console().Messages(platform::LogType::Error)) {
    logged = logged || m.find("script failed") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

// Items held back by a script error count as queued: a connect that fails before it starts
// still drops them with the rest.
TEST_F(NetworkManagerTest, AConnectThatFailsAtOnceStillDropsHeldBackItems) {
  ConnectAndDeliverConnected();
  NetworkManager::AddEvent(1, "boom", 1, {});
  NetworkManager::AddEvent(1, "held", 2, {});
  engine_.RunFrame();  // the error holds "held" back for the next frame
  // The port is rejected before a connect begins, so there is no connection event to wait for and
  // the log must stay at its first line.
  manager_->ConnectServer("127.0.0.1", -1);
  EXPECT_FALSE(SocketClient::tryConnecting());
  engine_.RunFrames(2);
  EXPECT_EQ(Log(), std::vector<std::string>{"connect"});
}

TEST_F(NetworkManagerTest, UnboundManagerKeepsItemsAndMissingHooksAreSilent) {
  // No ConnectServer has run yet, so no module is bound and the two frames must leave the message
  // in the queue.
  NetworkManager::AddEvent(1, "waiting", 1, {});
  engine_.RunFrames(2);
  EXPECT_EQ(NetEvents().ApproxMessages(), 1u);

  SetModule("return { log = {} }");  // a module without hooks
  manager_->ConnectServer("127.0.0.1", server_.Port());
  ASSERT_TRUE(server_.WaitForAccepted(1));
  ASSERT_TRUE(testing::WaitNotConnecting());  // the server's accept can come before the client's
  // With a bound module the message is taken from the queue even though there is no OnSocket to
  // receive it; the connection stays up.
  NetworkManager::AddEvent(1, "dropped", 1, {});
  engine_.RunFrames(3);
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(manager_->IsConnected());

  SocketClient::CloseSocket(false);
  ASSERT_TRUE(testing::WaitNotConnecting());
  // The module is now a number instead of a table. ConnectServer has to throw before it opens a
  // socket, which the unchanged accept count confirms. Log() reads module_ as a table, so it is of
  // no use from here on.
  SetModule("return 7");
  EXPECT_THROW(manager_->ConnectServer("127.0.0.1", server_.Port()), std::runtime_error);
  EXPECT_FALSE(manager_->HasLuaTable());
  EXPECT_FALSE(SocketClient::tryConnecting());
  EXPECT_EQ(server_.Accepted(), 1u);
}

TEST_F(NetworkManagerTest, DisposeAndDestroyReleaseTheModuleAndCloseTheSocket) {
  ConnectAndDeliverConnected();
  // Without its module the manager is back in the unbound state, where messages stay queued
  // instead of being dropped.
  NetworkManager::DisposeLuaTable();
  EXPECT_FALSE(manager_->HasLuaTable());
  NetworkManager::AddEvent(1, "kept", 1, {});
  engine_.RunFrame();
  EXPECT_EQ(NetEvents().ApproxMessages(), 1u);

  // Cleared so that the line searched for below can only come from the destruction.
  platform::Console().ClearEntries();
  platform::Destroy(manager_->OwnerHandle());
  engine_.RunFrame();
  EXPECT_FALSE(NetworkManager::Instance);
  // The test does not close the connection itself; the session ends because the manager is
  // destroyed.
  ASSERT_TRUE(server_.WaitForEnded(1));
  const auto logs = platform::Console().Messages(platform::LogType::Log);
  EXPECT_NE(std::find(logs.begin(), logs.end(), "~NetworkManager was destroy"), logs.end());
  NetworkManager::DisposeLuaTable();  // without an instance: nothing to do
}

TEST_F(NetworkManagerTest, ScriptsReachTheBoundTypes) {
  RegisterNetBindings(lua_);
  struct Case {
    const char* code;
    const char* expected;
  };
  // In the second case Lua turns the escapes into the bytes 0, 0, 0, 2, a length of 2. ReadBytes()
  // therefore returns "xy", and ReadBytes(10) returns the single byte left, "z", instead of
  // failing. The backslashes are doubled so that Lua, not C++, produces the zero bytes.
  const std::vector<Case> cases = {
      {"local b = Zentharo.ByteBuffer.New(); b:WriteInt(7); b:WriteString('abc')"
       " local r = Zentharo.ByteBuffer.New(b:ToBytes()); return r:ReadInt32() .. r:ReadString()",
       "7abc"},
      {"local r = Zentharo.ByteBuffer.New('\\0\\0\\0\\2xyz'); return r:ReadBytes() .. r:ReadBytes(10)",
       "xyz"},
      {"local ok, e = pcall(function() Zentharo.ByteBuffer.New(''):ReadByte() end)"
       " return tostring(ok) .. ' ' .. tostring(e:find('end of the stream') ~= nil)",
       "false true"},
      {"local ok = pcall(function() Zentharo.ByteBuffer.Create():WriteString(nil) end) return tostring(ok)",
       "false"},
      {"local b = Zentharo.ByteBuffer.Create(); b:Close()"
       " return tostring(pcall(function() b:WriteByte(1) end))",
       "false"},
      {"return tostring(Zentharo.BypassCertificate.Exist())", "true"},
      {"return Zentharo.NetworkManager.ToPrettyString({A = '1'}) .. "
       "Zentharo.NetworkManager.ToPrettyString(nil)",
       "{ A=1 }null"},
      {"return tostring(Zentharo.NetworkManager.Instance.timeout)", "4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lua::Run<std::string>(lua_, c.code, "case"), c.expected) << c.code;
  }
  // Queued before the connect and discarded by it, so the line must appear once in the log
  // although the script runs twice.
  lua::Run<void>(lua_, "Zentharo.NetworkManager.AddEvent(5, 'fromLua', 6, 'd')", "add");
  manager_->ConnectServer("127.0.0.1", server_.Port());  // binds; the connect empties the queues
  lua::Run<void>(lua_, "Zentharo.NetworkManager.AddEvent(5, 'fromLua', 6, 'd')", "add");
  ASSERT_TRUE(FramesUntil(2));
  auto log = Log();  // the connect may complete before or after the first frame
  // Sorting removes the dependence on which came first; "5" sorts before "c", hence the expected
  // order.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"5 fromLua 6 d", "connect"}));
}

// A null pointer gives the word null instead of braces. With two entries the gap between them is
// two spaces, while the braces stay one space away.
TEST(ToPrettyStringTest, EntriesStandTwoSpacesApart) {
  const platform::WebHeaders one = {{"A", "1"}};
  const platform::WebHeaders two = {{"A", "1"}, {"B", "2"}};
  EXPECT_EQ(NetworkManager::ToPrettyString(nullptr), "null");
  EXPECT_EQ(NetworkManager::ToPrettyString(&one), "{ A=1 }");
  EXPECT_EQ(NetworkManager::ToPrettyString(&two), "{ A=1  B=2 }");
}

}  // namespace
}  // namespace zt::net
