#pragma once
// Registers the resource layer for scripts: Zentharo.KResourceModule (with its enumeration
// GetResourceFullPathType), Zentharo.ResMgr, Zentharo.BundleSetting, Zentharo.BundlePackStrategy
// and a small view of UnityEngine.AssetBundle.
#include <lua.hpp>

namespace zt::resources {

void RegisterResourcesBindings(lua_State* L);

}  // namespace zt::resources
