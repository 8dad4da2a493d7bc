/*
 * Holds one process-wide hook set, built on first use; restoring assigns over it, so references
 * from Hooks() stay valid.
 */
#include "lua/hooks.hpp"

namespace zt::lua {
namespace {

LuaHooks Defaults() {
  LuaHooks hooks;
  hooks.getLuaFile = [](const std::string&) { return std::vector<std::uint8_t>{}; };
  return hooks;
}

}  // namespace

LuaHooks& Hooks() {
  static LuaHooks hooks = Defaults();
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = Defaults();
}

}  // namespace zt::lua
