#pragma once
// Registers the resource layer for scripts: Zentharo.KResourceModule (with its enumeration
// GetResourceFullPathType), Zentharo.ResMgr, Zentharo.BundleSetting, Zentharo.BundlePackStrategy
// and a small view of UnityEngine.AssetBundle.
#include <lua.hpp>

namespace zt::resources {

void RegisterResourcesBindings(lua_State* L);
// The part of Zentharo.ResMgr that loads and counts bundles and assets, releases them on the
// timed schedules and reads scripts, the protocol archive and string tables; with the asset
// classes it hands out and its records (Zentharo.ISAsset, Zentharo.ResMgr.RefInfo). Called by
// RegisterResourcesBindings.
void RegisterResMgrLoadingBindings(lua_State* L);
// Zentharo.ResMgr's downloaded images, image-file textures, screen capture and file search, with
// the Texture2D members they need. Called by RegisterResourcesBindings.
void RegisterResMgrImageBindings(lua_State* L);
// Zentharo.ObjectManager (the instance pool, its schedules as live containers) and
// Zentharo.ObjData. Called by RegisterResourcesBindings.
void RegisterObjectManagerBindings(lua_State* L);

}  // namespace zt::resources
