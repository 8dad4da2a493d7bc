#pragma once
// The UI toolkit's classes under Engine.UI, and Zentharo.FUIController and Zentharo.FUIUtils.
#include <lua.hpp>

namespace zt::ui {

void RegisterUiBindings(lua_State* L);

}  // namespace zt::ui
