/*
 * Passes script calls on to SocketClient and, once a frame, hands queued network items to Lua
 * hooks. ConnectServer binds the hooks before it connects; Update then delivers connection events
 * and, unless one of their hooks failed or released the module, messages. Both stages take a batch
 * from NetEvents() into a pending list and walk it with an index, so a frame that stops early goes
 * on from there in the next. A hook may connect, rebind or release the module while it runs, so
 * the connection id and the binding are checked again after a call.
 */
#include "net/network_manager.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "logging/log.hpp"
#include "net/hooks.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"

namespace zt::net {

platform::Handle<NetworkManager> NetworkManager::Instance;

namespace {

// A field that is missing or no function gives a nil function; delivery then skips the items meant
// for it.
lua::Function FunctionField(const lua::Table& table, const char* name) {
  lua::Ref value = table.Get<lua::Ref>(name);
  if (value.Type() != LUA_TFUNCTION) return {};
  return lua::Function(std::move(value));
}

}  // namespace

void NetworkManager::Awake() {
  Instance = platform::Handle<NetworkManager>(this);
  // Every connect also drops what this manager took from the queues but has not delivered.
  SocketClient::SetOnConnectStart(&NetworkManager::CleanNetEvents);
  socketClient().OnRegister();
}

SocketClient& NetworkManager::socketClient() {
  if (!socket_) socket_ = std::make_unique<SocketClient>();
  return *socket_;
}

void NetworkManager::ConnectServer(const std::string& host, int port) {
  lua::Ref module;
  if (Hooks().importModule) module = Hooks().importModule(kModuleName);
  if (module.IsNil() || module.Type() != LUA_TTABLE) {
    // The earlier binding goes too, so Update delivers nothing until a later call binds the
    // module.
    DisposeOwnLuaTable();
    throw std::runtime_error(std::string("NetworkManager.ConnectServer: module \"") + kModuleName +
                             "\" did not give a table");
  }
  luaTable_ = lua::Table(std::move(module));
  ++binding_;
  onSocket_ = FunctionField(luaTable_, "OnSocket");
  onConnect_ = FunctionField(luaTable_, "OnConnect");
  onDisconnect_ = FunctionField(luaTable_, "OnDisconnect");
  socketClient().ConnectServer(host, port);
}

void NetworkManager::ReConnect() {
  socketClient().Reconnect();
}
bool NetworkManager::IsConnected() {
  return socketClient().IsConnected();
}

void NetworkManager::SendMessage(ByteView bytes, const std::string& msgName, std::int32_t reqId) {
  socketClient().WriteMessage(bytes, msgName, reqId);
}

void NetworkManager::Close() {
  socketClient().Close(true);
  platform::Console().Log("===============  Close socket  =================");
}

void NetworkManager::Update() {
  if (luaTable_.IsNil()) return;  // unbound: items wait in the queues
  std::uint64_t current = SocketClient::CurrentConnectionId();
  if (!DeliverConnEvents(current)) return;
  DeliverMessages(current);
}

// Each loop runs until the queue is empty, so items queued during the pass are delivered too.
// A Lua error loses the item being delivered and ends this frame's delivery.
bool NetworkManager::DeliverConnEvents(std::uint64_t& current) {
  for (;;) {
    if (connNext_ == connPending_.size()) {
      connNext_ = 0;
      NetEvents().TakeConnEvents(connPending_);
      if (connPending_.empty()) return true;
    }
    // Copied, and the index moved on, before the call: a hook that connects anew clears
    // connPending_ through CleanNetEvents, and an item whose hook throws is not tried again.
    const QueuedConnEvent item = connPending_[connNext_++];
    if (item.connection != current) continue;  // left behind by an older connection
    const lua::Function* fn = nullptr;
    if (item.event == ConnEvent::Connected) fn = &onConnect_;
    if (item.event == ConnEvent::Disconnected) fn = &onDisconnect_;
    if (fn == nullptr || fn->IsNil()) continue;
    try {
      fn->Call(luaTable_);
    } catch (...) {
      platform::ReportException("NetworkManager.Update", std::current_exception());
      return false;
    }
    if (luaTable_.IsNil()) return false;  // the hook released the module
    current = SocketClient::CurrentConnectionId();
  }
}

bool NetworkManager::DeliverMessages(std::uint64_t& current) {
  std::size_t budget = NetEvents().MaxHeldBytes();
  while (NextMessage(current)) {
    if (!DeliverSeries(current, budget)) return false;
  }
  return true;
}

bool NetworkManager::NextMessage(std::uint64_t current) {
  for (;;) {
    if (msgNext_ == msgPending_.size()) {
      msgNext_ = 0;
      NetEvents().TakeMessages(msgPending_);
      if (msgPending_.empty()) return false;
    }
    // Without an OnSocket hook the messages are dropped here, not kept for a later binding.
    if (msgPending_[msgNext_].connection == current && !onSocket_.IsNil()) return true;
    ++msgNext_;
  }
}

// OnSocket stays pushed while the series runs; a hook that binds the module anew ends it, and the
// next series uses the new binding.
bool NetworkManager::DeliverSeries(std::uint64_t& current, std::size_t& budget) {
  const std::uint64_t binding = binding_;
  try {
    const lua::RepeatedCall<5> onSocket(onSocket_);
    do {
      const Message& m = msgPending_[msgNext_++].message;
      // Capped so the unsigned budget stops at 0: with 100 left and a cost of 300 it takes off 100
      // instead of wrapping. The budget is tested after the call, so even a message above the
      // whole limit is delivered.
      budget -= std::min(budget, NetEventQueues::HeldCost(m));
      // m must not be read after this call, since a hook that connects anew clears msgPending_.
      onSocket(luaTable_, m.PacketId, m.MsgName, m.ReqId, m.Data);
      if (luaTable_.IsNil() || budget == 0 || platform::Application::QuitRequested()) return false;
      // Read before the return below, so the caller looks for the next message under the new
      // connection's id.
      current = SocketClient::CurrentConnectionId();
      if (binding_ != binding) return true;
    } while (NextMessage(current));
  } catch (...) {
    platform::ReportException("NetworkManager.Update", std::current_exception());
    return false;
  }
  return true;
}

void NetworkManager::OnDestroy() {
  socketClient().OnRemove();
  StopAllRoutines();
  DisposeOwnLuaTable();
  // If a later manager has taken over Instance, it still needs the listener, so both stay.
  if (Instance.Get() == this) {
    Instance = {};
    SocketClient::SetOnConnectStart({});
  }
  platform::Console().Log("~NetworkManager was destroy");
}

bool NetworkManager::HaveNetwork() {
  return platform::Application::InternetReachability() != platform::NetworkReachability::NotReachable;
}

// Stamped with the connection current at the time of the call; a connect that starts before
// delivery makes the item stale.
void NetworkManager::AddConnEvent(ConnEvent evt) {
  NetEvents().AddConnEvent(SocketClient::CurrentConnectionId(), evt);
}

void NetworkManager::AddEvent(std::int32_t packetId, std::string msgName, std::int32_t reqId, Bytes data) {
  NetEvents().AddEvent(SocketClient::CurrentConnectionId(),
                       Message(packetId, std::move(msgName), reqId, std::move(data)));
}

void NetworkManager::CleanNetEvents() {
  NetEvents().Clean();
  if (NetworkManager* self = Instance.Get()) {
    // List and index are reset together: an index left at 3 over an empty list would not equal its
    // size, and the next delivery would read past the end.
    self->connPending_.clear();
    self->connNext_ = 0;
    self->msgPending_.clear();
    self->msgNext_ = 0;
  }
}

void NetworkManager::DisposeLuaTable() {
  if (NetworkManager* self = Instance.Get()) self->DisposeOwnLuaTable();
}

void NetworkManager::DisposeOwnLuaTable() {
  ++binding_;
  onSocket_ = {};
  onConnect_ = {};
  onDisconnect_ = {};
  luaTable_ = {};
}

namespace {

// The script functions of requests in flight; an entry expires when its request's routine ends.
std::vector<std::weak_ptr<lua::Function>>& ScriptCallbacks() {
  static std::vector<std::weak_ptr<lua::Function>> callbacks;
  return callbacks;
}

}  // namespace

// The callback owns the cell and the list only watches it, so a finished request frees its
// function. Copies of the callback share the cell, which lets DropScriptCallbacks empty it for all
// of them.
NetworkManager::Callback NetworkManager::ScriptCallback(lua::Function fn) {
  auto& kept = ScriptCallbacks();
  std::erase_if(kept, [](const std::weak_ptr<lua::Function>& cell) { return cell.expired(); });
  auto cell = std::make_shared<lua::Function>(std::move(fn));
  kept.push_back(cell);
  return [cell](const std::string& error, const std::string& text) {
    if (!cell->IsNil()) cell->Call(error, text);
  };
}

void NetworkManager::DropScriptCallbacks() {
  for (const auto& entry : ScriptCallbacks())
    if (auto cell = entry.lock()) cell->Reset();
  ScriptCallbacks().clear();
}

std::string NetworkManager::ToPrettyString(const platform::WebHeaders* dict) {
  if (dict == nullptr) return "null";
  std::string out = "{";
  for (const auto& [key, value] : *dict) out += " " + key + "=" + value + " ";
  return out + "}";
}

}  // namespace zt::net
