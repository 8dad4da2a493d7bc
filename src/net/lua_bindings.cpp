// Script bindings of the networking layer. Byte arrays are Lua strings.
#include "net/lua_bindings.hpp"

#include <memory>
#include <optional>

#include "lua/kit.hpp"
#include "net/byte_buffer.hpp"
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

// Members are bound directly where their signature suits Lua. The lambdas take optional arguments,
// or own strings and bytes by value, since SendMessage, for one, receives only a view and the
// bytes must live until it returns.
void RegisterNetBindings(lua_State* L) {
  lua::ClassBinder<ByteBuffer>(L, "Zentharo", "ByteBuffer")
      // New() builds a growable buffer; New(bytes) reads and overwrites those bytes in place.
      .Static("New",
              [](std::optional<Bytes> data) {
                // The test asks whether an argument was given, not whether it has content: zero
                // bytes still select the constructor that takes the data.
                return data ? std::make_shared<ByteBuffer>(std::move(*data)) : std::make_shared<ByteBuffer>();
              })
      .Static("Create", [] { return std::make_shared<ByteBuffer>(); })
      .Method("ToBytes", &ByteBuffer::ToBytes)
      .Method("Flush", &ByteBuffer::Flush)
      .Method("Close", &ByteBuffer::Close)
      .Method("WriteByte", &ByteBuffer::WriteByte)
      .Method("WriteInt", &ByteBuffer::WriteInt)
      .Method("WriteUInt", &ByteBuffer::WriteUInt)
      .Method("WriteShort", &ByteBuffer::WriteShort)
      .Method("WriteUShort", &ByteBuffer::WriteUShort)
      .Method("WriteLong", &ByteBuffer::WriteLong)
      .Method("WriteFloat", &ByteBuffer::WriteFloat)
      .Method("WriteDouble", &ByteBuffer::WriteDouble)
      .Method("WriteString", [](ByteBuffer& b, std::string v) { b.WriteString(v); })
      .Method("WriteRawBytes", [](ByteBuffer& b, Bytes v) { b.WriteRawBytes(v); })
      .Method("WriteBytes", [](ByteBuffer& b, Bytes v) { b.WriteBytes(v); })
      .Method("ReadByte", &ByteBuffer::ReadByte)
      .Method("ReadInt32", &ByteBuffer::ReadInt32)
      .Method("ReadShort", &ByteBuffer::ReadShort)
      .Method("ReadUShort", &ByteBuffer::ReadUShort)
      .Method("ReadLong", &ByteBuffer::ReadLong)
      .Method("ReadFloat", &ByteBuffer::ReadFloat)
      .Method("ReadDouble", &ByteBuffer::ReadDouble)
      .Method("ReadString", &ByteBuffer::ReadString)
      // ReadBytes() reads a 32-bit count first; ReadBytes(n) reads up to n bytes.
      .Method("ReadBytes", [](ByteBuffer& b, std::optional<std::int64_t> count) {
        // A count of 0 is still a count, so ReadBytes(0) does not fall back to reading the 32-bit
        // prefix.
        return count ? b.ReadBytes(*count) : b.ReadBytes();
      });

  lua::ClassBinder<BypassCertificate>(L, "Zentharo", "BypassCertificate")
      .Static("New", [] { return std::make_shared<BypassCertificate>(); })
      .Static("Exist", &BypassCertificate::Exist);

  lua::EnumBinder(L, "Zentharo", "ConnEvent")
      .Value("Connected", ConnEvent::Connected)
      .Value("Disconnected", ConnEvent::Disconnected);

  // Scripts reach the component through Instance and call methods on it. Assigning Instance
  // redirects CleanNetEvents and DisposeLuaTable, which look it up at each call. AddConnEvent and
  // AddEvent do not need it, since they write to the process-wide queues.
  lua::ClassBinder<Manager>(L, "Zentharo", "NetworkManager")
      .StaticProperty(
          "Instance", [] { return Manager::Instance; },
          [](platform::Handle<Manager> h) { Manager::Instance = h; })
      .Static("HaveNetwork", &Manager::HaveNetwork)
      .Static("AddConnEvent", [](ConnEvent e) { Manager::AddConnEvent(e); })
      .Static("AddEvent",
              [](std::int32_t packetId, std::string name, std::int32_t reqId, Bytes data) {
                // Queues the message under the current connection's id, so OnSocket gets it from
                // Update and not inside this call. If another connection replaces that one first,
                // the message is dropped.
                Manager::AddEvent(packetId, std::move(name), reqId, std::move(data));
              })
      .Static("CleanNetEvents", &Manager::CleanNetEvents)
      .Static("DisposeLuaTable", &Manager::DisposeLuaTable)
      .Static("ToPrettyString",
              [](std::optional<std::map<std::string, std::string>> dict) {
                // nil gives "null", while an empty table goes on to give "{}".
                if (!dict) return Manager::ToPrettyString(nullptr);
                // std::map hands the pairs over sorted by key, whatever order the script filled
                // them in. The copy only has to last for the call, as ToPrettyString does not keep
                // the pointer.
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
