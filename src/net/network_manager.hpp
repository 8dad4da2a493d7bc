#pragma once
// The scene component through which scripts use the game-server connection and HTTP. It binds the
// Lua module "Net/Network" on ConnectServer and, once per frame on the main thread, delivers what
// the socket threads queued: every connection event first ("OnConnect", "OnDisconnect"), then every
// message ("OnSocket"(module, packetId, msgName, reqId, data)). Items of an older connection than
// the current one are dropped. A frame's delivery also ends once a quit is asked or once it has
// delivered the queue's byte limit, so a peer that sends without pause cannot hold the frame open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lua/kit.hpp"
#include "net/bytes.hpp"
#include "net/message.hpp"
#include "net/net_events.hpp"
#include "net/socket_client.hpp"
#include "platform/engine/component.hpp"
#include "platform/web/web_request.hpp"

namespace zt::net {

class NetworkManager : public platform::Component {
 public:
  // (error text, response text); the error text is empty on success.
  using Callback = std::function<void(const std::string& error, const std::string& text)>;

  static constexpr const char* kModuleName = "Net/Network";

  // Set when the component wakes; empty while none exists.
  static platform::Handle<NetworkManager> Instance;

  // Seconds; the time-out of Post and PostCheckId.
  int timeout = 4;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Binds the module (throws std::runtime_error when it gives no table; nothing connects), then
  // connects.
  void ConnectServer(const std::string& host, int port);
  void ReConnect();
  bool IsConnected();
  void SendMessage(ByteView bytes, const std::string& msgName, std::int32_t reqId);
  void Close();

  // Form POST of "a=1&b=2" (each piece split at "="), with `timeout`.
  void Post(const std::string& url, const std::string& data, Callback callback);
  // GET of url + "?" + data, data unchanged, with `timeout`.
  void PostCheckId(const std::string& url, const std::string& data, Callback callback);
  // Stops the last Post or PostCheckId routine: its callback never runs (the transfer finishes).
  void StopConnectHttp();
  // JSON POST (no body for ""), with its own time-out in seconds.
  void PostJson(const std::string& url, const std::string& jsonParam, Callback callback, int customTimeout);

  // "{ k=v  k2=v2 }" in the headers' order; "null" for none.
  static std::string ToPrettyString(const platform::WebHeaders* dict);

  static bool HaveNetwork();
  static void AddConnEvent(ConnEvent evt);
  static void AddEvent(std::int32_t packetId, std::string msgName, std::int32_t reqId, Bytes data);
  static void CleanNetEvents();
  // Releases the module's references (the restart calls it before the Lua environment goes).
  static void DisposeLuaTable();
  // A callback that calls the script function `fn`, kept where DropScriptCallbacks can reach it.
  static Callback ScriptCallback(lua::Function fn);
  // Releases the script functions of every request still in flight (the restart calls it before
  // the Lua environment goes): a reply that arrives later finds its callback gone.
  static void DropScriptCallbacks();

  SocketClient& socketClient();
  bool HasLuaTable() const { return !luaTable_.IsNil(); }

 private:
  void DisposeOwnLuaTable();
  // `current` is the connection whose items are delivered; a hook may connect anew, so it is
  // read again after every call into Lua.
  bool DeliverConnEvents(std::uint64_t& current);
  bool DeliverMessages(std::uint64_t& current);
  // Skips to the next message to deliver, taking more from the queue; false when none is left.
  bool NextMessage(std::uint64_t current);
  // Delivers from the next message on with OnSocket held; false when the frame's delivery ends.
  // `budget` is what this frame may still deliver, in the queue's held bytes.
  bool DeliverSeries(std::uint64_t& current, std::size_t& budget);

  std::unique_ptr<SocketClient> socket_;
  lua::Table luaTable_;
  lua::Function onSocket_;
  lua::Function onConnect_;
  lua::Function onDisconnect_;
  // Changes whenever the hooks above are bound or released.
  std::uint64_t binding_ = 0;
  platform::RoutineHandle lastRoutine_;
  // Taken from the queues but not yet delivered (a Lua error stops a frame's delivery).
  std::vector<QueuedConnEvent> connPending_;
  std::size_t connNext_ = 0;
  std::vector<QueuedMessage> msgPending_;
  std::size_t msgNext_ = 0;
};

}  // namespace zt::net
