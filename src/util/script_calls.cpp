/*
 * Finds Lua functions by dotted path and runs them in protected mode. A module call imports the
 * module and then joins the route used for tables: look up the path, check for a function, call it
 * and collect its results.
 */
#include "util/script_calls.hpp"

#include "logging/debuger.hpp"
#include "lua/kit.hpp"
#include "util/hooks.hpp"

namespace zt::util {

// Every step uses a string key, so "list.1" asks for the key "1", not the number 1.
lua::Ref LookUpPath(const lua::Table& table, const std::string& path) {
  lua::Ref current = table;
  std::size_t start = 0;
  for (;;) {
    if (current.Type() != LUA_TTABLE) return {};
    std::size_t dot = path.find('.', start);
    std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    current = lua::Table(current).Get<lua::Ref>(key);
    if (dot == std::string::npos) return current;
    start = dot + 1;
  }
}

ScriptResults CallWithAllResults(const lua::Function& fn, const std::vector<lua::Ref>& args) {
  lua_State* L = fn.State();
  if (L == nullptr) throw lua::StateClosed("the function's Lua state is closed");
  lua::detail::EnsureStack(L, static_cast<int>(args.size()) + 3);
  lua::detail::StackRestore restore(L);
  // The handler sits just below the function, and the results replace function and arguments. With
  // an old top of 4 the handler is slot 5, and three results fill slots 6 to 8.
  const int handler = restore.Top() + 1;
  lua_pushcfunction(L, &lua::detail::MessageHandler);
  fn.Push(L);
  for (const auto& arg : args) arg.Push(L);
  lua::detail::PCall(L, static_cast<int>(args.size()), LUA_MULTRET, handler);
  ScriptResults results;
  for (int i = handler + 1; i <= lua_gettop(L); ++i) results.emplace_back(L, i);
  return results;
}

std::optional<ScriptResults> CallMethod(const lua::Table& table, const std::string& func,
                                        const std::vector<lua::Ref>& args) {
  lua::Ref target = LookUpPath(table, func);
  // A table with a __call metamethod does not count as a function here.
  if (target.IsNil() || target.Type() != LUA_TFUNCTION) return std::nullopt;
  return CallWithAllResults(lua::Function(target), args);
}

std::optional<ScriptResults> CallScriptMethod(lua_State* L, const std::string& luaPath,
                                              const std::string& func, const std::vector<lua::Ref>& args) {
  // An import hook, when set, replaces RequireModule entirely.
  lua::Ref module = Hooks().importModule ? Hooks().importModule(L, luaPath) : RequireModule(L, luaPath);
  const bool isTable = !module.IsNil() && module.Type() == LUA_TTABLE;
  logging::Debuger::Assert(isTable, "{0} Script Must Return Lua Table with functions!", luaPath);
  return CallMethod(lua::Table(module), func, args);
}

}  // namespace zt::util
