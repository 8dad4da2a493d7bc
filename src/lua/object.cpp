/*
 * Turns userdata back into C++ pointers and keeps one userdata per live object and handle type.
 * Reading goes through ToBox, which recognises the kit's own userdata, and then CastUp, which
 * climbs the registered base classes when the box holds another class. Pushing asks PushCached
 * first and calls RememberTop after making a new userdata. Both paths rely on registry and
 * metatable entries keyed by the addresses of static variables.
 */
#include "lua/object.hpp"

#include "lua/object_registry.hpp"

namespace zt::lua::detail {

bool PushClassMetatable(lua_State* L, const void* class_key) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, class_key) == LUA_TTABLE) return true;
  lua_pop(L, 1);
  return false;
}

void ThrowNotRegistered(const char* cpp_name) {
  throw TypeMismatch(std::string("class ") + cpp_name + " is not registered in this Lua state");
}

BoxHeader* ToBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_checkstack(L, 2) || !lua_getmetatable(L, index))
    return nullptr;
  const bool ours = lua_rawgetp(L, -1, BoxMarkerKey()) == LUA_TBOOLEAN;
  // Popping the marker and the metatable first makes a negative index name the same slot again in
  // the next line.
  lua_pop(L, 2);
  return ours ? static_cast<BoxHeader*>(lua_touserdata(L, index)) : nullptr;
}

std::string ClassName(lua_State* L, const void* class_key, const char* fallback) {
  std::string name = fallback;
  if (lua_checkstack(L, 2) && PushClassMetatable(L, class_key)) {
    if (lua_getfield(L, -1, "__name") == LUA_TSTRING) name = lua_tostring(L, -1);
    lua_pop(L, 2);
  }
  return name;
}

namespace {

// Follows the base-class casts registered for `from` until `want` is reached.
bool CastUp(lua_State* L, const void* from, const void* want, void*& object, int depth) {
  if (from == want) return true;
  // The limit ends the search if the registered casts form a loop. It is tested after the match,
  // so a class at depth 33 can still match but is not climbed further.
  if (depth > 32 || !PushClassMetatable(L, from)) return false;
  bool found = false;
  if (lua_rawgetp(L, -1, CastsKey()) == LUA_TTABLE) {
    lua_pushnil(L);
    while (!found && lua_next(L, -2) != 0) {
      const void* base = lua_touserdata(L, -2);
      const auto* caster = static_cast<const Caster*>(lua_touserdata(L, -1));
      // The value is popped and the key stays, because lua_next needs it to find the next entry.
      lua_pop(L, 1);
      // A dead object stays null through the climb, so the class is still checked and callers can
      // tell a dead object from one of the wrong class.
      void* cast = object != nullptr ? caster->cast(object) : nullptr;
      if (CastUp(L, base, want, cast, depth + 1)) {
        object = cast;
        found = true;
        // lua_next pops the key itself only when it is called again, which a match prevents.
        lua_pop(L, 1);  // the key
      }
    }
  }
  lua_pop(L, 2);
  return found;
}

}  // namespace

void* ObjectAs(lua_State* L, int index, const void* want, const char* cpp_name, BoxHeader** box_out) {
  BoxHeader* box = ToBox(L, index);
  if (box == nullptr) ThrowExpected(L, index, ClassName(L, want, cpp_name));
  void* object = box->get(box);
  if (box->class_key != want) {
    EnsureStack(L, 6);
    if (!CastUp(L, box->class_key, want, object, 0)) ThrowExpected(L, index, ClassName(L, want, cpp_name));
  }
  if (box_out != nullptr) *box_out = box;
  return object;
}

void* LiveObjectAs(lua_State* L, int index, const void* want, const char* cpp_name) {
  void* object = ObjectAs(L, index, want, cpp_name, nullptr);
  if (object == nullptr) throw DestroyedObject(TypeNameAt(L, index));
  return object;
}

}  // namespace zt::lua::detail

namespace zt::lua::detail {

namespace {
// Only the addresses serve as keys. They are distinct objects, so the two keys cannot collide.
const char kBoxMarker = 0;
const char kCasts = 0;
}  // namespace

const void* BoxMarkerKey() {
  return &kBoxMarker;
}
const void* CastsKey() {
  return &kCasts;
}

}  // namespace zt::lua::detail

namespace zt::lua::detail {

namespace {
const char kIdentityCache = 0;

// The weak-valued table {[object address] = userdata}, created on first use.
void PushIdentityCache(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kIdentityCache) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  // Weak values let Lua collect a userdata that only this cache refers to.
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kIdentityCache);
}
}  // namespace

bool PushCached(lua_State* L, const void* object, const void* class_key, const void* handle_key) {
  PushIdentityCache(L);
  if (lua_rawgetp(L, -1, object) == LUA_TUSERDATA) {
    // An address can be reused after its object dies, so finding an entry is not enough: the box
    // must still yield this very object.
    const BoxHeader* box = ToBox(L, -1);
    // A dead entry, another class view or another handle kind is replaced by a new userdata.
    if (box != nullptr && box->class_key == class_key && box->handle_key == handle_key &&
        box->get(box) == object) {
      lua_remove(L, -2);
      return true;
    }
  }
  lua_pop(L, 2);
  return false;
}

void RememberTop(lua_State* L, const void* object) {
  PushIdentityCache(L);
  // The cache table now sits above the userdata, hence -2. The copy is consumed by the store, and
  // the userdata ends on top again.
  lua_pushvalue(L, -2);
  lua_rawsetp(L, -2, object);
  lua_pop(L, 1);
}

}  // namespace zt::lua::detail
