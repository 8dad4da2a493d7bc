#pragma once
// Scripts' view of the loading view: Zentharo.HULoading (every public member, the fields ins and
// packageAdded among them), Zentharo.LoadingTip.GetTip, and HotUpdate.UI_HotUpdate as the class
// of HULoading.ins.
#include <lua.hpp>

namespace zt::update {

void RegisterLoadingViewBindings(lua_State* L);

}  // namespace zt::update
