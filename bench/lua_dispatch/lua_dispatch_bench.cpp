// Per-frame dispatch: an "Update" hook called on 1,000 Lua tables, through the kit and with the
// bare C API. Hooks are looked up once and kept, as the Lua-driven components do.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "lua/kit.hpp"

namespace {

constexpr int kTables = 1000;

constexpr const char* kScript = R"(
local Behaviour = {}
Behaviour.__index = Behaviour
function Behaviour:Update() self.frames = self.frames + 1 end
local tables = {}
for i = 1, ...  do tables[i] = setmetatable({frames = 0}, Behaviour) end
return tables
)";

struct Scene {
  zt::lua::StateOwner state;
  std::vector<zt::lua::Table> tables;
  std::vector<zt::lua::Function> updates;

  Scene() {
    auto list = zt::lua::Load(state, kScript, "=bench").Call<std::vector<zt::lua::Table>>(kTables);
    for (auto& table : list) {
      updates.push_back(table.Get<zt::lua::Function>("Update"));
      tables.push_back(std::move(table));
    }
  }
};

// The same scene as plain registry references, for the bare C API.
struct BareScene : Scene {
  std::vector<int> table_refs;
  std::vector<int> update_refs;

  BareScene() {
    lua_State* L = state;
    for (int i = 0; i < kTables; ++i) {
      tables[i].Push(L);
      table_refs.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
      updates[i].Push(L);
      update_refs.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
  }
};

// One frame each; kept out of line so profilers can count a frame on its own.
[[gnu::noinline]] void KitFrame(const Scene& scene) {
  for (int i = 0; i < kTables; ++i) scene.updates[i].Call(scene.tables[i]);
}

[[gnu::noinline]] void BareFrame(const BareScene& scene) {
  lua_State* L = scene.state;
  for (int i = 0; i < kTables; ++i) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, scene.update_refs[i]);
    lua_rawgeti(L, LUA_REGISTRYINDEX, scene.table_refs[i]);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
  }
}

[[gnu::noinline]] void BareFrameWithTraceback(const BareScene& scene) {
  lua_State* L = scene.state;
  for (int i = 0; i < kTables; ++i) {
    lua_pushcfunction(L, &zt::lua::detail::MessageHandler);
    lua_rawgeti(L, LUA_REGISTRYINDEX, scene.update_refs[i]);
    lua_rawgeti(L, LUA_REGISTRYINDEX, scene.table_refs[i]);
    if (lua_pcall(L, 1, 0, -3) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
    lua_pop(L, 1);
  }
}

void KitUpdateHooks(benchmark::State& run) {
  Scene scene;
  for (auto _ : run) KitFrame(scene);
  run.SetItemsProcessed(run.iterations() * kTables);
}
BENCHMARK(KitUpdateHooks);

// Baseline: registry references and lua_pcall, nothing else.
void BareUpdateHooks(benchmark::State& run) {
  BareScene scene;
  for (auto _ : run) BareFrame(scene);
  run.SetItemsProcessed(run.iterations() * kTables);
}
BENCHMARK(BareUpdateHooks);

// Baseline with the traceback handler the kit always installs, to show what the handler costs.
void BareUpdateHooksWithTraceback(benchmark::State& run) {
  BareScene scene;
  for (auto _ : run) BareFrameWithTraceback(scene);
  run.SetItemsProcessed(run.iterations() * kTables);
}
BENCHMARK(BareUpdateHooksWithTraceback);

}  // namespace

BENCHMARK_MAIN();
