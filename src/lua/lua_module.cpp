/*
 * Runs the Lua side of the process from a single environment, which Build fills in a fixed order:
 * the script searcher, the native bindings, then the setup hooks. A script request goes from
 * CreateByNew to Import to CallScript, whose require reaches CustomLoaderSearcher and through it
 * the getLuaFile hook. Import keeps each result in a map of references into the current state, so
 * the map has to be emptied whenever that state is replaced. ReCreate does this replacement and
 * refuses while Lua is on the call stack.
 */
#include "lua/lua_module.hpp"

#include <stdexcept>
#include <utility>

#include "lua/custom_lua_extension.hpp"
#include "lua/engine_bindings.hpp"
#include "lua/hooks.hpp"

namespace zt::lua {
namespace {

// Module names are ASCII paths; only ASCII letters change case.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A searcher of package.searchers: finds a module through LuaModule::CustomLoader.
int CustomLoaderSearcher(lua_State* L) {
  const std::string name = Stack<std::string>::Get(L, 1);
  const auto source = LuaModule::CustomLoader(name);
  // The name "UI.Main" gives the chunk name "@ui.main.lua". The "@" tells Lua that the chunk comes
  // from a file, and substr(1) drops it where the plain path is wanted.
  const std::string chunkName = "@" + LowerAscii(name + ".lua");
  // A searcher that finds nothing returns one string. require goes on to the next searcher and
  // adds the text to its final "module not found" message.
  if (!source) {
    Stack<std::string>::Push(L, "no script '" + chunkName.substr(1) + "' in the resource manager");
    return 1;
  }
  // Sources only: a precompiled chunk could break the interpreter's memory safety.
  const char* data = reinterpret_cast<const char*>(source->data());
  if (luaL_loadbufferx(L, data, source->size(), chunkName.c_str(), "t") != LUA_OK) {
    // The text is copied before the pop, since Lua may collect the string once it has left the
    // stack.
    std::string error = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "(no message)";
    lua_pop(L, 1);
    // A script that exists but does not compile ends the whole require, while a missing one only
    // lets the next searcher try.
    throw std::runtime_error("error loading module '" + name + "' from the resource manager:\n\t" + error);
  }
  // The compiled chunk is already on the stack, so the two results are the loader and the path
  // that require passes to it as its second argument.
  Stack<std::string>::Push(L, chunkName.substr(1));
  return 2;
}

// Puts the searcher right after package.preload, so built-ins come first and the resource
// manager before anything on disk. The file searchers stay but search nowhere: scripts come
// from the resource manager, and native libraries only from the built-ins.
constexpr std::string_view kInstallLoader = R"(
local searcher = ...
table.insert(package.searchers, 2, searcher)
package.path = ""
package.cpath = ""
)";

// True while a Lua function of this state is on its call stack (C++ reached from Lua).
bool LuaIsRunning(lua_State* L) {
  lua_Debug ar;
  // Level 0 is the function now running, so lua_getstack fails there only when no call is active.
  // C functions count as well.
  return lua_getstack(L, 0, &ar) != 0;
}

}  // namespace

std::vector<Ref> LuaEnv::DoString(std::string_view code, const std::string& chunkName) const {
  lua_State* S = L();
  if (S == nullptr) throw StateClosed("LuaEnv.DoString: the environment has been disposed");
  Function chunk = Load(S, code, chunkName);
  detail::StackRestore restore(S);
  detail::EnsureStack(S, 2);
  lua_pushcfunction(S, &detail::MessageHandler);
  const int handler = lua_gettop(S);
  chunk.Push(S);
  detail::PCall(S, 0, LUA_MULTRET, handler);
  std::vector<Ref> results;
  // Results lie above the handler. With the handler at 3 and two results, the loop reads 4 and 5;
  // a chunk that returns nothing leaves the top at 3 and gives an empty vector.
  for (int i = handler + 1; i <= lua_gettop(S); ++i) results.emplace_back(S, i);
  return results;
}

void LuaEnv::FullGc() const {
  // After disposal L() is null and the call does nothing.
  if (lua_State* S = L()) lua_gc(S, LUA_GCCOLLECT);
}

LuaModule& LuaModule::Instance() {
  static LuaModule instance;
  return instance;
}

LuaModule::LuaModule() {
  Build();
}

// The first build runs inside the static initialisation of Instance(), so code called from here
// must use the state it is given; calling Instance() would re-enter that initialisation. The hooks
// run last and find the loader and bindings in place.
void LuaModule::Build() {
  importCache_.clear();
  luaEnv_ = std::make_shared<LuaEnv>();
  lua_State* S = luaEnv_->L();
  Load(S, kInstallLoader, "=LuaModule").Call(static_cast<lua_CFunction>(&Boundary<&CustomLoaderSearcher>));
  CustomLuaExtension::RegisterAll(S);
  RegisterEngineBindings(S);
  RegisterLuaModuleBindings(S);
  for (const auto& setup : Hooks().environmentSetup)
    if (setup) setup(S);
}

Ref LuaModule::CallScript(const std::string& path) {
  // require's second result (the loader data on a first load) is dropped by the parentheses.
  return Load(L(), "return (require(...))", "chunk").Call<Ref>(path);
}

Ref LuaModule::Import(const std::string& fileName) {
  std::string name = LowerAscii(fileName);
  // Presence in the map decides, not the value, so a module whose value is false is also served
  // from the cache.
  if (auto it = importCache_.find(name); it != importCache_.end()) return it->second;
  Ref value = CallScript(name);
  importCache_.emplace(std::move(name), value);
  return value;
}

Table LuaModule::CreateByNew(const std::string& luaPath, const Ref& target) {
  Ref module = Import(luaPath);
  if (module.Type() != LUA_TTABLE)
    throw std::runtime_error("LuaModule.CreateByNew: module '" + luaPath + "' is not a table");
  Ref create = Table(module).Get("New");
  if (create.Type() != LUA_TFUNCTION)
    throw std::runtime_error("LuaModule.CreateByNew: module '" + luaPath + "' has no function New");

  lua_State* S = L();
  detail::StackRestore restore(S);
  detail::EnsureStack(S, 3);
  lua_pushcfunction(S, &detail::MessageHandler);
  const int handler = lua_gettop(S);
  create.Push(S);
  target.Push(S);
  detail::PCall(S, 1, LUA_MULTRET, handler);
  // LUA_MULTRET keeps "no value" apart from an explicit nil: the first leaves the top at the
  // handler and throws, the second reaches the type check and gives an empty Table. Results after
  // the first are ignored.
  if (lua_gettop(S) == handler)
    throw std::runtime_error("LuaModule.CreateByNew: New of '" + luaPath + "' returned no value");
  if (lua_type(S, handler + 1) != LUA_TTABLE) return Table{};
  return Table(S, handler + 1);
}

void LuaModule::ReCreate() {
  LuaModule& module = Instance();
  if (lua_State* S = module.L(); S != nullptr && LuaIsRunning(S))
    throw std::logic_error(
        "LuaModule.ReCreate: Lua code of the environment is running; restart from outside it");
  // Dispose comes before the reset because others may share the LuaEnv: dropping this pointer
  // alone would leave the old state open. luaEnv_ is null from the reset until Build assigns it,
  // and L() must not be called in between.
  module.luaEnv_->Dispose();
  module.luaEnv_.reset();
  module.ClearAllCache();
  module.Build();
}

void LuaModule::ClearAllCache() {
  // Only this map is emptied. package.loaded still holds the modules, so the next Import normally
  // gets the same table from require without running the script again.
  importCache_.clear();
}

std::optional<std::vector<std::uint8_t>> LuaModule::CustomLoader(const std::string& filepath) {
  const auto& getLuaFile = Hooks().getLuaFile;
  if (!getLuaFile) return std::nullopt;
  std::vector<std::uint8_t> source = getLuaFile(LowerAscii(filepath + ".lua"));
  if (source.empty()) return std::nullopt;
  return source;
}

void RegisterLuaModuleBindings(lua_State* L) {
  ClassBinder<LuaEnv>(L, "Zentharo", "LuaEnv")
      .Method("DoString",
              [](const LuaEnv& env, std::string_view code, std::optional<std::string> chunkName) {
                return env.DoString(code, chunkName.value_or("chunk"));
              })
      .Method("FullGc", &LuaEnv::FullGc);

  // The holder lives for the process; Lua gets a non-owning pointer to it.
  const auto holder = [] {
    // Aliasing an empty shared_ptr gives a non-null pointer without a control block: PushBox sees
    // a live object, and collecting the userdata deletes nothing.
    return std::shared_ptr<LuaModule>(std::shared_ptr<void>{}, &LuaModule::Instance());
  };
  // _luaEnv is handed out as a weak_ptr, so a userdata living inside the state does not own the
  // environment that owns the state.
  ClassBinder<LuaModule>(L, "Zentharo", "LuaModule")
      .StaticProperty("Instance", holder)
      .Static("ReCreate",
              [] {
                throw std::logic_error(
                    "LuaModule.ReCreate cannot run from Lua: it would dispose the running environment; use "
                    "Main.Instance:Restart()");
              })
      .Static("CustomLoader", [](const std::string& filepath) { return LuaModule::CustomLoader(filepath); })
      .Property("_luaEnv", [](const LuaModule& m) { return std::weak_ptr<LuaEnv>(m.Env()); })
      .Method("CallScript", &LuaModule::CallScript)
      .Method("Import", &LuaModule::Import)
      .Method("CreateByNew", [](LuaModule& m, const std::string& luaPath,
                                Ref target) { return m.CreateByNew(luaPath, target); })
      .Method("ClearAllCache", &LuaModule::ClearAllCache);

  ClassBinder<void>(L, "Zentharo", "CustomLuaExtension").Static("RegisterAll", [](LuaEnv& env) {
    CustomLuaExtension::RegisterAll(env.L());
  });
}

}  // namespace zt::lua
