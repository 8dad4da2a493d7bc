// Script bindings of the networking layer. Byte arrays are Lua strings.
#include "net/lua_bindings.hpp"

#include <memory>
#include <optional>

#include "lua/kit.hpp"
#include "net/byte_buffer_bindings.hpp"
#include "net/network_manager.hpp"

namespace zt::net {

namespace {

// The certificate handler scripts may name; every request checks certificates by the standard
// rules whatever handler is given.
struct BypassCertificate {
  static bool Exist() { return true; }
};

// A Lua callback of (error, text), called on the main thread when the request ends.
NetworkManager::Callback FromLua(std::optional<lua::Function> fn) {
  // A left-out argument and a nil function both become an empty std::function; calling one throws
  // std::bad_function_call, so the receiver must test it first.
  if (!fn || fn->IsNil()) return {};
  // ScriptCallback records the function where DropScriptCallbacks can find it; a plain capture
  // here would hold the Lua reference until the request ended.
  return NetworkManager::ScriptCallback(std::move(*fn));
}

using Manager = NetworkManager;

}  // namespace

void RegisterNetBindings(lua_State* L) {
  RegisterByteBuffer(L);

  lua::ClassBinder<BypassCertificate>(L, "Zentharo", "BypassCertificate")
      .Static("New", [] { return std::make_shared<BypassCertificate>(); })
      .Static("Exist", &BypassCertificate::Exist);

  lua::EnumBinder(L, "Zentharo", "ConnEvent")
      .Value("Connected", ConnEvent::Connected)
      .Value("Disconnected", ConnEvent::Disconnected);

  lua::ClassBinder<Manager>(L, "Zentharo", "NetworkManager")
      .StaticProperty(
          "Instance", [] { return Manager::Instance; },
          [](platform::Handle<Manager> h) { Manager::Instance = h; })
      .Static("HaveNetwork", &Manager::HaveNetwork)
      .Static("AddConnEvent", [](ConnEvent e) { Manager::AddConnEvent(e); })
      .Static("AddEvent",
              [](std::int32_t packetId, std::string name, std::int32_t reqId, Bytes data) {
                Manager::AddEvent(packetId, std::move(name), reqId, std::move(data));
              })
      .Static("CleanNetEvents", &Manager::CleanNetEvents)
      .Static("DisposeLuaTable", &Manager::DisposeLuaTable)
      .Static("ToPrettyString",
              [](std::optional<std::map<std::string, std::string>> dict) {
                if (!dict) return Manager::ToPrettyString(nullptr);
                const platform::WebHeaders entries(dict->begin(), dict->end());
                return Manager::ToPrettyString(&entries);
              })
      .Property("timeout", &Manager::timeout)
      .Method("ConnectServer", &Manager::ConnectServer)
      .Method("ReConnect", &Manager::ReConnect)
      .Method("IsConnected", &Manager::IsConnected)
      .Method("SendMessage", [](Manager& m, Bytes bytes, std::string name,
                                std::int32_t reqId) { m.SendMessage(bytes, name, reqId); })
      .Method("Close", &Manager::Close)
      .Method("Post", [](Manager& m, std::string url, std::string data,
                         std::optional<lua::Function> cb) { m.Post(url, data, FromLua(std::move(cb))); })
      .Method("PostCheckId",
              [](Manager& m, std::string url, std::string data, std::optional<lua::Function> cb) {
                m.PostCheckId(url, data, FromLua(std::move(cb)));
              })
      .Method("StopConnectHttp", &Manager::StopConnectHttp)
      .Method("PostJson",
              [](Manager& m, std::string url, std::string json, std::optional<lua::Function> cb,
                 int customTimeout) { m.PostJson(url, json, FromLua(std::move(cb)), customTimeout); });
}

}  // namespace zt::net
