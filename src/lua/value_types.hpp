#pragma once
// Engine value types cross Lua by copy as plain tables: Engine.Vector2 and Engine.Vector3 are
// {x, y[, z]} with a class metatable (New, arithmetic, == as the engine's equality, tostring as
// "(1.00, -2.50, 0.00)"), Engine.Quaternion is {x, y, z, w} (New, products with rotations and
// vectors, ==), Engine.Color is {r, g, b, a} (New, arithmetic, ==, tostring as
// "RGBA(1.000, 0.500, 0.000, 1.000)"), Engine.Rect is {x, y, width, height} (New, ==, tostring as
// "(x:0.00, y:0.00, width:64.00, height:32.00)"), Engine.Ray is {origin, direction} (New,
// GetPoint). Any
// table with number fields reads; a missing z reads as 0, a missing alpha as 1. The class tables come from
// RegisterValueTypes; before it, pushed values are plain tables.
#include <lua.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "lua/stack.hpp"
#include "platform/assets/texture.hpp"
#include "platform/scene/color.hpp"
#include "platform/scene/vector_math.hpp"

namespace zt::lua {

void RegisterValueTypes(lua_State* L);

namespace detail {
// Reads field `name` of the table at `index` as a number; `fallback` when absent, unless required.
float NumberField(lua_State* L, int index, const char* name, bool required, float fallback = 0.0f);
// Pushes a new table holding the components under `names` and the class metatable `className`.
void PushFields(lua_State* L, const float* components, const char* const* names, int count,
                const char* className);
// Pushes a new table holding the components under x, y, z, w and the class metatable `className`.
void PushVector(lua_State* L, const float* components, int count, const char* className);
// Gives the table on top of the stack the class metatable `className`, when it is registered.
void SetClass(lua_State* L, const char* className);
}  // namespace detail

template <>
struct Stack<glm::vec3> {
  static void Push(lua_State* L, glm::vec3 v) {
    const float c[] = {v.x, v.y, v.z};
    detail::PushVector(L, c, 3, "Vector3");
  }
  static glm::vec3 Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "Vector3");
    return {detail::NumberField(L, index, "x", true), detail::NumberField(L, index, "y", true),
            detail::NumberField(L, index, "z", false)};
  }
};

template <>
struct Stack<glm::vec2> {
  static void Push(lua_State* L, glm::vec2 v) {
    const float c[] = {v.x, v.y};
    detail::PushVector(L, c, 2, "Vector2");
  }
  static glm::vec2 Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "Vector2");
    return {detail::NumberField(L, index, "x", true), detail::NumberField(L, index, "y", true)};
  }
};

template <>
struct Stack<glm::quat> {
  static void Push(lua_State* L, glm::quat q) {
    const float c[] = {q.x, q.y, q.z, q.w};
    detail::PushVector(L, c, 4, "Quaternion");
  }
  static glm::quat Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "Quaternion");
    return {detail::NumberField(L, index, "w", true), detail::NumberField(L, index, "x", true),
            detail::NumberField(L, index, "y", true), detail::NumberField(L, index, "z", true)};
  }
};

template <>
struct Stack<platform::Color> {
  static void Push(lua_State* L, const platform::Color& c) {
    static constexpr const char* names[] = {"r", "g", "b", "a"};
    const float components[] = {c.r, c.g, c.b, c.a};
    detail::PushFields(L, components, names, 4, "Color");
  }
  static platform::Color Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "Color");
    return {detail::NumberField(L, index, "r", true), detail::NumberField(L, index, "g", true),
            detail::NumberField(L, index, "b", true), detail::NumberField(L, index, "a", false, 1.0f)};
  }
};

template <>
struct Stack<platform::SpriteRect> {
  static void Push(lua_State* L, const platform::SpriteRect& r) {
    static constexpr const char* names[] = {"x", "y", "width", "height"};
    const float components[] = {r.x, r.y, r.width, r.height};
    detail::PushFields(L, components, names, 4, "Rect");
  }
  static platform::SpriteRect Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "Rect");
    return {detail::NumberField(L, index, "x", true), detail::NumberField(L, index, "y", true),
            detail::NumberField(L, index, "width", true), detail::NumberField(L, index, "height", true)};
  }
};

template <>
struct Stack<platform::Ray> {
  static void Push(lua_State* L, const platform::Ray& ray) {
    lua_createtable(L, 0, 2);
    Stack<glm::vec3>::Push(L, ray.origin);
    lua_setfield(L, -2, "origin");
    Stack<glm::vec3>::Push(L, ray.direction);
    lua_setfield(L, -2, "direction");
    detail::SetClass(L, "Ray");
  }
  static platform::Ray Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "Ray");
    index = lua_absindex(L, index);
    lua_getfield(L, index, "origin");
    lua_getfield(L, index, "direction");
    platform::Ray ray{Stack<glm::vec3>::Get(L, -2), Stack<glm::vec3>::Get(L, -1)};
    lua_pop(L, 2);
    return ray;
  }
};

}  // namespace zt::lua
