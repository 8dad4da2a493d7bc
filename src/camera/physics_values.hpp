#pragma once
// Ray-cast values as scripts see them: Engine.Ray is {origin, direction}; a hit record is
// {point, normal, distance, collider}.
#include "lua/kit.hpp"
#include "platform/physics/physics.hpp"

template <>
struct zt::lua::Stack<zt::platform::Ray> {
  static zt::platform::Ray Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "Ray");
    index = lua_absindex(L, index);
    lua_getfield(L, index, "origin");
    lua_getfield(L, index, "direction");
    zt::platform::Ray ray{Stack<glm::vec3>::Get(L, -2), Stack<glm::vec3>::Get(L, -1)};
    lua_pop(L, 2);
    return ray;
  }
};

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
    Stack<zt::platform::Handle<zt::platform::BoxCollider>>::Push(L, hit.collider);
    lua_setfield(L, -2, "collider");
  }
};
