/*
 * Carries a gesture by value between C++ and Lua as a table. Push and Get use the same seven field
 * names, so a pushed table can be read back as a gesture, and each nested value goes through the
 * Stack specialisation of its own type.
 */
#pragma once
// A gesture record crosses Lua as {kind, fingerCount, position, deltaPosition, deltaTime,
// deltaPinch, pickedObject}, kind from Engine.GestureKind. A record read back may leave out any
// field: a simple tap of one finger at the origin, with no movement, time, pinch or object.
#include "lua/kit.hpp"
#include "platform/gestures/gesture.hpp"

template <>
struct zt::lua::Stack<zt::platform::Gesture> {
  static void Push(lua_State* L, const zt::platform::Gesture& g) {
    // Seven named fields, no array part. Each lua_setfield pops the value pushed just before it,
    // so the table ends up alone on top.
    lua_createtable(L, 0, 7);
    lua_pushinteger(L, static_cast<int>(g.kind));
    lua_setfield(L, -2, "kind");
    lua_pushinteger(L, g.fingerCount);
    lua_setfield(L, -2, "fingerCount");
    Stack<glm::vec2>::Push(L, g.position);
    lua_setfield(L, -2, "position");
    Stack<glm::vec2>::Push(L, g.deltaPosition);
    lua_setfield(L, -2, "deltaPosition");
    lua_pushnumber(L, g.deltaTime);
    lua_setfield(L, -2, "deltaTime");
    lua_pushnumber(L, g.deltaPinch);
    lua_setfield(L, -2, "deltaPinch");
    Stack<zt::platform::Handle<zt::platform::GameObject>>::Push(L, g.pickedObject);
    lua_setfield(L, -2, "pickedObject");
  }

  static zt::platform::Gesture Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "gesture record");
    // An absolute index keeps naming the table whatever is pushed above it.
    index = lua_absindex(L, index);
    zt::platform::Gesture g;
    const int kind = Field<int>(L, index, "kind").value_or(0);
    // Checked before the cast: a missing kind reads as 0 and passes, while -1 or kGestureKindCount
    // itself throws.
    if (kind < 0 || kind >= zt::platform::kGestureKindCount)
      throw TypeMismatch("field 'kind' is no Engine.GestureKind: " + std::to_string(kind));
    g.kind = static_cast<zt::platform::GestureKind>(kind);
    g.fingerCount = Field<int>(L, index, "fingerCount").value_or(1);
    g.position = Field<glm::vec2>(L, index, "position").value_or(glm::vec2(0.0f));
    g.deltaPosition = Field<glm::vec2>(L, index, "deltaPosition").value_or(glm::vec2(0.0f));
    g.deltaTime = Field<float>(L, index, "deltaTime").value_or(0.0f);
    g.deltaPinch = Field<float>(L, index, "deltaPinch").value_or(0.0f);
    g.pickedObject = Field<zt::platform::Handle<zt::platform::GameObject>>(L, index, "pickedObject")
                         .value_or(zt::platform::Handle<zt::platform::GameObject>());
    return g;
  }

 private:
  template <class T>
  static std::optional<T> Field(lua_State* L, int index, const char* name) {
    lua_getfield(L, index, name);
    // Runs after the return value has been read, and also when that read throws, so the stack is
    // level again for the next field.
    struct Pop {
      lua_State* L;
      ~Pop() { lua_pop(L, 1); }
    } pop{L};
    return Stack<std::optional<T>>::Get(L, -1);
  }
};
