#pragma once
// Registers Zentharo.ObjectUtil, Util's scene members on Zentharo.Util, and the scene types they
// hand out (Engine.Asset, Engine.Texture2D, Engine.Sprite, Engine.Material, Engine.Camera,
// Engine.SpriteRenderer, Engine.ParticleSystem). Needs the engine bindings
// (lua::RegisterEngineBindings) registered first: the components derive from Engine.Component.
#include <lua.hpp>

namespace zt::util {

void RegisterSceneBindings(lua_State* L);
// Engine.GameObject's AddComponent(type) and GetComponent(type) (component_bindings.cpp); called
// by RegisterSceneBindings.
void RegisterGameObjectComponents(lua_State* L);

}  // namespace zt::util
