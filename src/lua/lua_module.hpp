#pragma once
// The holder of the game's one Lua environment. It builds the environment with the framework's
// script loader and the native built-ins, runs modules by name, caches imported modules, builds
// script objects through a module's "New", and throws the environment away for a fresh one when
// the game restarts (ReCreate).
//
// Every value it hands out (tables, functions) is a reference into the current environment and
// becomes inert when ReCreate disposes it; holders release theirs during the teardown.
#include <lua.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lua/kit.hpp"

namespace zt::lua {

// One Lua environment: a state with the standard libraries.
class LuaEnv {
 public:
  LuaEnv() = default;
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;

  // The main thread, or nullptr once disposed.
  lua_State* L() const { return state_.L(); }
  bool Disposed() const { return !state_.IsOpen(); }
  // Closes the state; every reference into it becomes inert.
  void Dispose() { state_.Close(); }

  // Compiles `code` (text only) as a chunk named `chunkName` and runs it; returns every result.
  // A syntax or runtime error throws LuaError.
  std::vector<Ref> DoString(std::string_view code, const std::string& chunkName = "chunk") const;
  void FullGc() const;

 private:
  StateOwner state_;
};

class LuaModule {
 public:
  // Created on first use; lives for the process.
  static LuaModule& Instance();

  // The current environment (_luaEnv).
  const std::shared_ptr<LuaEnv>& Env() const { return luaEnv_; }
  lua_State* L() const { return luaEnv_->L(); }

  // Runs require(path) in a chunk named "chunk" and returns require's first result. The path is
  // passed to require as a value, never pasted into Lua text, and is used unchanged.
  Ref CallScript(const std::string& path);
  // The module's value by lower-cased name: cached, else required once with the lower-cased name
  // and stored. A failing module throws and stores nothing.
  Ref Import(const std::string& fileName);
  // Import(luaPath), then the module table's "New"(target); the first result when it is a table,
  // else an empty (nil) Table. Throws when the module is no table, has no function "New", or
  // "New" returns no value.
  Table CreateByNew(const std::string& luaPath, const Ref& target);
  template <class T>
  Table CreateByNew(const std::string& luaPath, const T& target) {
    lua_State* S = L();
    detail::StackRestore restore(S);
    detail::EnsureStack(S, 1);
    detail::PushValue(S, target);
    return CreateByNew(luaPath, Ref::Pop(S));
  }

  // Disposes the environment, empties the import cache and builds a new environment as the first
  // use does. Throws std::logic_error, changing nothing, while Lua code of the current environment
  // is running (it would dispose its own caller).
  static void ReCreate();
  void ClearAllCache();
  bool IsCached(const std::string& lowerCaseName) const { return importCache_.contains(lowerCaseName); }

  // The installed script loader: the resource manager's source of filepath + ".lua", lower-cased
  // as a whole; nullopt when there is none (an empty source counts as none).
  static std::optional<std::vector<std::uint8_t>> CustomLoader(const std::string& filepath);

 private:
  LuaModule();
  void Build();

  std::map<std::string, Ref, std::less<>> importCache_;
  std::shared_ptr<LuaEnv> luaEnv_;
};

// Zentharo.LuaModule, Zentharo.LuaEnv and Zentharo.CustomLuaExtension for scripts.
void RegisterLuaModuleBindings(lua_State* L);

}  // namespace zt::lua
