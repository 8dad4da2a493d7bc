// Messages delivered to "OnSocket" through the network manager, against a bare Lua C API loop
// that pushes the same values and calls the same function.
#include <benchmark/benchmark.h>

#include "lua/kit.hpp"
#include "net/hooks.hpp"
#include "net/net_events.hpp"
#include "net/network_manager.hpp"
#include "platform/engine/engine.hpp"

namespace {

using zt::net::Bytes;
using zt::net::Message;

// The handler only counts, so the time measured is mostly the cost of delivering the call.
constexpr const char* kModule = R"(
  local M = { n = 0 }
  function M:OnSocket(packetId, name, reqId, data) self.n = self.n + 1 end
  return M
)";

constexpr int kBatch = 100;

std::vector<Message> Batch() {
  std::vector<Message> out;
  // The 24-byte bodies and ten repeating names keep the string work small and equal for both
  // benchmarks.
  for (int i = 0; i < kBatch; ++i) out.emplace_back(7, "Msg" + std::to_string(i % 10), i, Bytes(24, 'x'));
  return out;
}

void BM_DeliverToOnSocket(benchmark::State& state) {
  zt::platform::Engine engine;
  zt::lua::StateOwner lua;
  const zt::lua::Ref module = zt::lua::Run<zt::lua::Ref>(lua, kModule, "Net/Network");
  // Captures the local module by reference, so the default hooks are restored before this function
  // returns.
  zt::net::Hooks().importModule = [&](const std::string&) { return module; };
  auto manager = zt::platform::GameObject::Create("net")->AddComponent<zt::net::NetworkManager>();
  manager->ConnectServer("127.0.0.1", 70000);  // binds the module; the bad port connects nowhere
  const auto messages = Batch();
  const std::uint64_t current = zt::net::SocketClient::CurrentConnectionId();
  for (auto _ : state) {
    state.PauseTiming();
    // Each message is copied because the queue takes it over. Filling the queue is untimed; only
    // the manager's Update is measured.
    for (const auto& m : messages) zt::net::NetEvents().AddEvent(current, Message(m));
    state.ResumeTiming();
    manager->Update();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  zt::net::RestoreDefaultHooks();
}

void BM_BareLuaPushAndCall(benchmark::State& state) {
  zt::lua::StateOwner lua;
  lua_State* L = lua;
  luaL_loadstring(L, kModule);
  // Runs the chunk and leaves the module table on the stack, where luaL_ref pops it into the
  // registry.
  lua_call(L, 0, 1);
  const int module = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_rawgeti(L, LUA_REGISTRYINDEX, module);
  lua_getfield(L, -1, "OnSocket");
  const int fn = luaL_ref(L, LUA_REGISTRYINDEX);
  // luaL_ref has popped the function, so this removes the module table and leaves the stack empty
  // for the loop.
  lua_pop(L, 1);
  const auto messages = Batch();
  for (auto _ : state) {
    for (const auto& m : messages) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, fn);
      // The module goes in as self, which with the four values below makes the five arguments of
      // the call.
      lua_rawgeti(L, LUA_REGISTRYINDEX, module);
      lua_pushinteger(L, m.PacketId);
      lua_pushlstring(L, m.MsgName.data(), m.MsgName.size());
      lua_pushinteger(L, m.ReqId);
      lua_pushlstring(L, reinterpret_cast<const char*>(m.Data.data()), m.Data.size());
      // A failed call leaves one error message; popping it keeps the stack from growing over the
      // iterations.
      if (lua_pcall(L, 5, 0, 0) != LUA_OK) lua_pop(L, 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

BENCHMARK(BM_DeliverToOnSocket);
BENCHMARK(BM_BareLuaPushAndCall);

}  // namespace

BENCHMARK_MAIN();
