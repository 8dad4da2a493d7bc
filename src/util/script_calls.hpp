#pragma once
// Calling Lua functions by module and dotted path ("Panel.Open" is field Open of field Panel).
#include <lua.hpp>

#include <optional>
#include <string>
#include <vector>

#include "lua/ref.hpp"

namespace zt::util {

using ScriptResults = std::vector<lua::Ref>;

// The value at the dotted `path` inside `table`, or nil when a step is not a table.
lua::Ref LookUpPath(const lua::Table& table, const std::string& path);

// Calls `fn` with `args` in a protected call and returns every result.
ScriptResults CallWithAllResults(const lua::Function& fn, const std::vector<lua::Ref>& args);

// Imports `luaPath` (through the import hook), asserts the module is a table ("{0} Script Must
// Return Lua Table with functions!"), and calls the function at `func` inside it. Nothing when
// no function is there.
std::optional<ScriptResults> CallScriptMethod(lua_State* L, const std::string& luaPath,
                                              const std::string& func, const std::vector<lua::Ref>& args);

// The same lookup and call on a table the caller holds.
std::optional<ScriptResults> CallMethod(const lua::Table& table, const std::string& func,
                                        const std::vector<lua::Ref>& args);

}  // namespace zt::util
