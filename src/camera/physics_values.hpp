#pragma once
// Ray-cast hits as scripts see them: {point, normal, distance, collider}. Rays are a value type
// of the kit.
#include "lua/kit.hpp"
#include "platform/physics/physics.hpp"

template <>
struct zt::lua::Stack<zt::platform::RaycastHit> {
  static void Push(lua_State* L, const zt::platform::RaycastHit& hit) {
    lua_createtable(L, 0, 4);
    Stack<glm::vec3>::Push(L, hit.point);
    lua_setfield(L, -2, "point");
    Stack<glm::vec3>::Push(L, hit.normal);
    lua_setfield(L, -2, "normal");
    lua_pushnumber(L, hit.distance);
    lua_setfield(L, -2, "distance");
    // Scripts see the collider as its own class (a bound one, or else a component).
    Stack<zt::platform::Handle<zt::platform::Component>>::Push(L, hit.collider);
    lua_setfield(L, -2, "collider");
  }
};
