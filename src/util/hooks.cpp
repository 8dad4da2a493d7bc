/*
 * Keeps one process-wide set of hooks, created on first use with RequireModule as default;
 * restoring assigns in place, so references from Hooks() stay valid.
 */
#include "util/hooks.hpp"

#include "lua/kit.hpp"

namespace zt::util {

lua::Ref RequireModule(lua_State* L, const std::string& luaPath) {
  lua_pushglobaltable(L);
  lua::Table globals = lua::Table(lua::Ref::Pop(L));
  return globals.Get<lua::Function>("require").Call<lua::Ref>(luaPath);
}

UtilHooks& Hooks() {
  static UtilHooks hooks{&RequireModule};
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = UtilHooks{&RequireModule};
}

}  // namespace zt::util
