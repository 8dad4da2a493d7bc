/*
 * Builds the script classes of the engine's value types and moves their numbers between C++ and
 * Lua tables. A Lua chunk defines the classes under the global Engine table, and
 * RegisterValueTypes runs it and files each class table in the registry. On the way to Lua, the
 * field pushers build a table and SetClass attaches the filed class by name. On the way back,
 * NumberField fetches one field at a time, whether or not the table has a class. The registry
 * belongs to one Lua state, so each state needs its own registration.
 */
#include "lua/value_types.hpp"

#include <string>
#include <string_view>

#include "lua/chunk.hpp"

namespace zt::lua {

namespace {

// The class tables, kept in the registry under these keys for PushVector.
constexpr const char* kRegistryPrefix = "zt.value.";

// Squared distance below 9.9999994e-11 is equality, as the engine compares vectors.
constexpr std::string_view kClasses = R"lua(
local Engine = Engine or {}
_G.Engine = Engine
local fmt, setmetatable, rawget = string.format, setmetatable, rawget
local function class(name, n)
  local C = {}
  C.__index = C
  local function new(x, y, z)
    local v = {x = x or 0, y = y or 0}
    if n == 3 then v.z = z or 0 end
    return setmetatable(v, C)
  end
  local function z(v) return rawget(v, "z") or 0 end
  C.New = new
  C.__add = function(a, b) return new(a.x + b.x, a.y + b.y, n == 3 and z(a) + z(b) or nil) end
  C.__sub = function(a, b) return new(a.x - b.x, a.y - b.y, n == 3 and z(a) - z(b) or nil) end
  C.__unm = function(a) return new(-a.x, -a.y, n == 3 and -z(a) or nil) end
  C.__mul = function(a, b)
    if type(a) == "number" then a, b = b, a end
    return new(a.x * b, a.y * b, n == 3 and z(a) * b or nil)
  end
  C.__div = function(a, b) return new(a.x / b, a.y / b, n == 3 and z(a) / b or nil) end
  C.__eq = function(a, b)
    local dx, dy, dz = a.x - b.x, a.y - b.y, z(a) - z(b)
    return dx * dx + dy * dy + dz * dz < 9.9999994e-11
  end
  C.__tostring = function(v)
    if n == 3 then return fmt("(%.2f, %.2f, %.2f)", v.x, v.y, z(v)) end
    return fmt("(%.2f, %.2f)", v.x, v.y)
  end
  Engine[name] = C
  return C
end
class("Vector2", 2)
local V3 = class("Vector3", 3)

-- Quaternions {x, y, z, w}: products of rotations, rotation of a vector, equal when their dot
-- product is above 0.999999.
local Q = {}
Q.__index = Q
local function quat(x, y, z, w) return setmetatable({x = x or 0, y = y or 0, z = z or 0, w = w or 1}, Q) end
Q.New = quat
Q.__mul = function(a, b)
  if getmetatable(b) == Q or rawget(b, "w") ~= nil then
    return quat(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
  end
  local bz = rawget(b, "z") or 0
  local x, y, z = a.x * 2, a.y * 2, a.z * 2
  local xx, yy, zz, xy, xz, yz = a.x * x, a.y * y, a.z * z, a.x * y, a.x * z, a.y * z
  local wx, wy, wz = a.w * x, a.w * y, a.w * z
  return V3.New((1 - (yy + zz)) * b.x + (xy - wz) * b.y + (xz + wy) * bz,
                (xy + wz) * b.x + (1 - (xx + zz)) * b.y + (yz - wx) * bz,
                (xz - wy) * b.x + (yz + wx) * b.y + (1 - (xx + yy)) * bz)
end
Q.__eq = function(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w > 0.999999 end
Q.__tostring = function(q) return fmt("(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w) end
Engine.Quaternion = Q

-- Colours {r, g, b, a}: componentwise arithmetic, compared as the engine compares 4-vectors.
local C = {}
C.__index = C
local function color(r, g, b, a) return setmetatable({r = r or 0, g = g or 0, b = b or 0, a = a or 1}, C) end
local function alpha(c) return rawget(c, "a") or 1 end
C.New = color
C.__add = function(p, q) return color(p.r + q.r, p.g + q.g, p.b + q.b, alpha(p) + alpha(q)) end
C.__sub = function(p, q) return color(p.r - q.r, p.g - q.g, p.b - q.b, alpha(p) - alpha(q)) end
C.__mul = function(p, q)
  if type(p) == "number" then p, q = q, p end
  if type(q) == "number" then return color(p.r * q, p.g * q, p.b * q, alpha(p) * q) end
  return color(p.r * q.r, p.g * q.g, p.b * q.b, alpha(p) * alpha(q))
end
C.__div = function(p, k) return color(p.r / k, p.g / k, p.b / k, alpha(p) / k) end
C.__eq = function(p, q)
  local dr, dg, db, da = p.r - q.r, p.g - q.g, p.b - q.b, alpha(p) - alpha(q)
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11
end
C.__tostring = function(c) return fmt("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, alpha(c)) end
Engine.Color = C

-- Rectangles {x, y, width, height}, equal when every field is.
local Rect = {}
Rect.__index = Rect
Rect.New = function(x, y, w, h) return setmetatable({x = x or 0, y = y or 0, width = w or 0, height = h or 0}, Rect) end
Rect.__eq = function(p, q) return p.x == q.x and p.y == q.y and p.width == q.width and p.height == q.height end
Rect.__tostring = function(r) return fmt("(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height) end
Engine.Rect = Rect

-- Rays {origin, direction}.
local R = {}
R.__index = R
R.New = function(origin, direction) return setmetatable({origin = origin, direction = direction}, R) end
R.GetPoint = function(r, distance) return r.origin + r.direction * distance end
R.__tostring = function(r) return "Origin: " .. tostring(r.origin) .. ", Dir: " .. tostring(r.direction) end
Engine.Ray = R
)lua";

}  // namespace

// Running the chunk reuses an existing global Engine table but replaces the classes in it. After a
// second call new values get the new metatables, while tables made earlier keep the old ones.
void RegisterValueTypes(lua_State* L) {
  // The leading '=' makes Lua show the chunk name as it stands in error messages.
  Run<void>(L, kClasses, "=value types");
  // These names must match both the fields the chunk sets on Engine and the className strings
  // given to the pushers. A class left out here would still work from scripts, but values pushed
  // from C++ would arrive without its metatable.
  for (const char* name : {"Vector2", "Vector3", "Quaternion", "Color", "Rect", "Ray"}) {
    lua_getglobal(L, "Engine");
    lua_getfield(L, -1, name);
    // Files the class under a key such as "zt.value.Vector3" and pops it. Pushed values look the
    // class up here, so a script that later reassigns Engine.Vector3 does not change what they
    // get.
    lua_setfield(L, LUA_REGISTRYINDEX, (std::string(kRegistryPrefix) + name).c_str());
    // Drops the Engine table, so each round leaves the stack as it found it.
    lua_pop(L, 1);
  }
}

namespace detail {

// The value at `index` must already be a table, because lua_rawget does not check; the Stack
// readers test this first. A field of the wrong type throws even when it is optional: for {x = 1,
// y = 2} an optional z gives the fallback, but z = "3" is an error.
float NumberField(lua_State* L, int index, const char* name, bool required, float fallback) {
  // Made absolute before the push below: with -1, the raw read would otherwise look at the field
  // name instead of the table.
  index = lua_absindex(L, index);
  lua_pushstring(L, name);
  const int type = lua_rawget(L, index);  // no metamethods while reading
  // Tests the type itself because lua_tonumber would also accept a numeric string such as "5".
  if (type == LUA_TNUMBER) {
    const float value = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
  }
  // Popped before either exit, so the stack is balanced when the exception leaves too.
  lua_pop(L, 1);
  if (type == LUA_TNIL && !required) return fallback;
  throw TypeMismatch(std::string("field '") + name + "' must be a number, got " + lua_typename(L, type));
}

// Takes the first `count` names, so count may be at most 4: 2 gives x and y, 4 gives a quaternion
// with w last.
void PushVector(lua_State* L, const float* components, int count, const char* className) {
  static constexpr const char* names[] = {"x", "y", "z", "w"};
  PushFields(L, components, names, count, className);
}

// `components` and `names` run in parallel and must both hold at least `count` entries. The
// finished table is left on top of the stack.
void PushFields(lua_State* L, const float* components, const char* const* names, int count,
                const char* className) {
  // Sized for `count` named fields up front, so filling them does not have to grow the table.
  lua_createtable(L, 0, count);
  for (int i = 0; i < count; ++i) {
    lua_pushnumber(L, components[i]);
    // The number is on top and the table just below it, hence -2; the call pops the number again.
    lua_setfield(L, -2, names[i]);
  }
  // The class comes last, so the fields above are set on a table that has no metatable yet.
  SetClass(L, className);
}

// Leaves the stack height unchanged on both paths, with the caller's table on top again.
void SetClass(lua_State* L, const char* className) {
  lua_getfield(L, LUA_REGISTRYINDEX, (std::string(kRegistryPrefix) + className).c_str());
  // Without a registered class the lookup pushes nil, which is dropped, and the table stays plain.
  // Otherwise lua_setmetatable pops the class itself.
  if (lua_istable(L, -1))
    lua_setmetatable(L, -2);
  else
    lua_pop(L, 1);
}

}  // namespace detail
}  // namespace zt::lua
