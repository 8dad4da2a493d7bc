#pragma once
// A component's Lua peer: a script table told of the component's life. At the end of the
// component's construction from a package item its "_" children are stored in the peer and
// "ctor" runs; each recursive close runs "OnExtendClose"; after the disposal released the
// children "OnDispose" runs and the peer is released. Hooks get the component, not the peer.
// A peer of a closed Lua environment counts as none.
#include <string>

#include "lua/kit.hpp"
#include "platform/ui/g_component.hpp"

namespace zt::ui {

void SetLuaPeer(platform::GComponent& component, lua::Table peer);
bool HasLuaPeer(const platform::GComponent& component);
// False when there is no peer or the peer has no function under `name` (a plain field);
// otherwise calls it with the component and answers true. A Lua error propagates.
bool CallLua(platform::GComponent& component, const std::string& name);
// With a peer: each direct child whose name starts with "_", in child order, under its name.
void LuaChildInit(platform::GComponent& component);
// The same into any table (a later child of the same name wins).
void StoreNamedChildren(const platform::GComponent& component, const lua::Table& table);

}  // namespace zt::ui
