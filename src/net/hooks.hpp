#pragma once
// Upward calls of the networking layer. Layers above install their own at start; tests install fakes.
#include <functional>
#include <string>

#include "lua/ref.hpp"

namespace zt::net {

struct NetHooks {
  // The Lua module holder's Import (cached, lower-cased require) of `luaPath`. Default: none, so
  // NetworkManager.ConnectServer fails with "no table" until the boot layer installs it.
  std::function<lua::Ref(const std::string& luaPath)> importModule;
};

NetHooks& Hooks();
void RestoreDefaultHooks();

}  // namespace zt::net
