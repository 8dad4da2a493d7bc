#include "lua/class_binder.hpp"

#include "lua/errors.hpp"

namespace zt::lua::detail {

namespace {

// Hidden slots of the metatables, so a later registration finds the member tables again.
const char kMethodsSlot = 0;
const char kGettersSlot = 0;
const char kSettersSlot = 0;
// Registry slot of the table {[class table] = class key}.
const char kClassTablesKey = 0;

// The functions below run as Lua metamethods and hold no C++ objects, so Lua errors may
// pass through them.

// __index of objects: upvalues methods, getters.
int InstanceIndex(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TNIL) return 1;  // unknown member reads as nil
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

// __newindex of objects: upvalues setters, getters, class name.
int InstanceNewIndex(lua_State* L) {
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
  }
  const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2);
  lua_pushvalue(L, 2);
  const bool readable = lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL;
  return luaL_error(L, readable ? "%s.%s is read-only" : "%s has no writable member '%s'",
                    lua_tostring(L, lua_upvalueindex(3)), key);
}

// __index of class tables: upvalue static getters.
int StaticIndex(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TNIL) return 1;
  lua_call(L, 0, 1);
  return 1;
}

// __newindex of class tables: upvalues static setters, static getters, class name. Keys that
// are no static property are stored in the class table, as scripts may extend it.
int StaticNewIndex(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);  // scripts can call it by hand with anything
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
    lua_pushvalue(L, 3);
    lua_call(L, 1, 0);
    return 0;
  }
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL) {
    return luaL_error(L, "%s.%s is read-only", lua_tostring(L, lua_upvalueindex(3)), lua_tostring(L, 2));
  }
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 0;
}

int CollectBox(lua_State* L) {
  BoxHeader* box = ToBox(L, 1);  // scripts can call it by hand, on anything
  if (box != nullptr && box->destroy != nullptr) {
    auto destroy = box->destroy;
    box->destroy = nullptr;
    box->get = [](const BoxHeader*) -> void* { return nullptr; };
    destroy(box);
  }
  return 0;
}

// Objects are equal when both are alive and hold the same C++ object.
int BoxEquals(lua_State* L) {
  BoxHeader* a = ToBox(L, 1);
  BoxHeader* b = ToBox(L, 2);
  bool same = false;
  if (a != nullptr && b != nullptr) {
    void* pa = a->get(a);
    same = pa != nullptr && pa == b->get(b);
  }
  lua_pushboolean(L, same ? 1 : 0);
  return 1;
}

int BoxToString(lua_State* L) {
  BoxHeader* box = ToBox(L, 1);
  const char* name = luaL_getmetafield(L, 1, "__name") == LUA_TSTRING ? lua_tostring(L, -1) : "object";
  void* object = box != nullptr ? box->get(box) : nullptr;
  if (object == nullptr) {
    lua_pushfstring(L, "%s: destroyed", name);
  } else {
    lua_pushfstring(L, "%s: %p", name, object);
  }
  return 1;
}

// The table at t[key] (raw), created when missing; throws when something else is there.
Table SubTable(const Table& parent, std::string_view key, std::string_view path) {
  Ref existing = parent.RawGet<Ref>(key);
  if (existing.Type() == LUA_TTABLE) return Table(std::move(existing));
  if (!existing.IsNil()) {
    throw std::logic_error("cannot register '" + std::string(path) + "': '" + std::string(key) +
                           "' is already a " + lua_typename(existing.State(), existing.Type()));
  }
  Table created = Table::New(parent.State());
  parent.RawSet(key, created);
  return created;
}

Table SlotTable(lua_State* L, int meta, const void* slot) {
  if (lua_rawgetp(L, meta, slot) == LUA_TTABLE) return Table(Ref::Pop(L));
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, meta, slot);
  return Table(Ref::Pop(L));
}

void SetClosure(lua_State* L, int meta, const char* field, lua_CFunction fn, const Table& a, const Table& b,
                std::string_view name, int upvalues) {
  a.Push(L);
  if (upvalues > 1) b.Push(L);
  if (upvalues > 2) lua_pushlstring(L, name.data(), name.size());
  lua_pushcclosure(L, fn, upvalues);
  lua_setfield(L, meta, field);
}

// Copies every entry of the source slot table into the destination, keeping entries the
// destination already has.
void MergeSlot(lua_State* L, int base_meta, const void* slot, const Table& into) {
  if (lua_rawgetp(L, base_meta, slot) != LUA_TTABLE) {
    lua_pop(L, 1);
    return;
  }
  Table from(Ref::Pop(L));
  from.ForEach([&](const Ref& key, const Ref& value) {
    if (into.RawGet<Ref>(key).IsNil()) into.RawSet(key, value);
  });
}

}  // namespace

Table OpenNamespace(lua_State* L, std::string_view path) {
  EnsureStack(L, 4);
  lua_pushglobaltable(L);
  Table table(Ref::Pop(L));
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    const std::string_view part = path.substr(start, dot - start);
    if (part.empty()) throw std::invalid_argument("bad Lua namespace '" + std::string(path) + "'");
    table = SubTable(table, part, path);
    start = dot + 1;
  }
  return table;
}

ClassTables OpenClass(lua_State* L, std::string_view ns, std::string_view name, const void* class_key) {
  if (name.empty() || name.find('.') != std::string_view::npos) {
    throw std::invalid_argument("bad Lua class name '" + std::string(name) + "'");
  }
  EnsureStack(L, 8);
  StackRestore restore(L);
  ClassTables tables;
  const std::string path = ns.empty() ? std::string(name) : std::string(ns) + "." + std::string(name);
  tables.cls = SubTable(OpenNamespace(L, ns), name, path);

  // The class table's metatable carries the static properties.
  tables.cls.Push(L);
  if (!lua_getmetatable(L, -1)) lua_newtable(L);
  const int static_meta = lua_gettop(L);
  tables.static_getters = SlotTable(L, static_meta, &kGettersSlot);
  tables.static_setters = SlotTable(L, static_meta, &kSettersSlot);
  SetClosure(L, static_meta, "__index", &StaticIndex, tables.static_getters, {}, name, 1);
  SetClosure(L, static_meta, "__newindex", &StaticNewIndex, tables.static_setters, tables.static_getters,
             name, 3);
  lua_setmetatable(L, static_meta - 1);

  if (class_key == nullptr) return tables;

  // The class table names its C++ class, so scripts can pass classes around.
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kClassTablesKey) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kClassTablesKey);
  }
  tables.cls.Push(L);
  lua_pushlightuserdata(L, const_cast<void*>(class_key));
  lua_rawset(L, -3);
  lua_pop(L, 1);

  if (!PushClassMetatable(L, class_key)) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, class_key);
  }
  const int meta = lua_gettop(L);
  lua_pushboolean(L, 1);
  lua_rawsetp(L, meta, BoxMarkerKey());
  lua_pushlstring(L, name.data(), name.size());
  lua_setfield(L, meta, "__name");
  tables.methods = SlotTable(L, meta, &kMethodsSlot);
  tables.getters = SlotTable(L, meta, &kGettersSlot);
  tables.setters = SlotTable(L, meta, &kSettersSlot);
  SetClosure(L, meta, "__index", &InstanceIndex, tables.methods, tables.getters, name, 2);
  SetClosure(L, meta, "__newindex", &InstanceNewIndex, tables.setters, tables.getters, name, 3);
  lua_pushcfunction(L, &CollectBox);
  lua_setfield(L, meta, "__gc");
  lua_pushcfunction(L, &BoxEquals);
  lua_setfield(L, meta, "__eq");
  lua_pushcfunction(L, &BoxToString);
  lua_setfield(L, meta, "__tostring");
  return tables;
}

void AddBase(lua_State* L, const ClassTables& derived, const void* derived_key, const void* base_key,
             const char* base_cpp_name, const Caster* caster) {
  EnsureStack(L, 6);
  StackRestore restore(L);
  if (!PushClassMetatable(L, base_key)) {
    throw std::logic_error(std::string("base class ") + base_cpp_name + " must be registered first");
  }
  const int base_meta = lua_gettop(L);
  MergeSlot(L, base_meta, &kMethodsSlot, derived.methods);
  MergeSlot(L, base_meta, &kGettersSlot, derived.getters);
  MergeSlot(L, base_meta, &kSettersSlot, derived.setters);

  PushClassMetatable(L, derived_key);
  const int meta = lua_gettop(L);
  if (lua_rawgetp(L, meta, CastsKey()) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, meta, CastsKey());
  }
  lua_pushlightuserdata(L, const_cast<void*>(base_key));
  lua_pushlightuserdata(L, const_cast<Caster*>(caster));
  lua_rawset(L, -3);
}

}  // namespace zt::lua::detail

namespace zt::lua {

const void* ClassKeyOfTable(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) return nullptr;
  detail::EnsureStack(L, 3);
  detail::StackRestore restore(L);
  const int absolute = lua_absindex(L, index);
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &detail::kClassTablesKey) != LUA_TTABLE) return nullptr;
  lua_pushvalue(L, absolute);
  lua_rawget(L, -2);
  return lua_touserdata(L, -1);
}

EnumBinder::EnumBinder(lua_State* L, std::string_view ns, std::string_view name) {
  const std::string path = ns.empty() ? std::string(name) : std::string(ns) + "." + std::string(name);
  table_ = detail::OpenNamespace(L, path);
}

}  // namespace zt::lua
