#pragma once
// Conversion between Lua tables and dynamic protocol messages. Both throw SoftError with the
// path of the offending field ("hero.items[2].id: ...").
#include <google/protobuf/message.h>
#include <lua.hpp>

namespace zt::lua::builtins {

// Nesting deeper than this is refused (a table that contains itself would never end).
inline constexpr int kMaxPbDepth = 100;

// Fills message from the plain fields of the table at index (no metamethods). Keys that name
// no field are ignored.
void TableToMessage(lua_State* L, int index, google::protobuf::Message& message);

// Pushes a table holding the fields of message: proto3 scalars always (their zero value when
// unset), sub-messages, oneof members and proto3 optional fields only when set, repeated
// fields as arrays, maps as tables. Unset proto2 scalars are absent from the table and read
// their declared default through its metatable; those metatables are cached per type in the
// table at metatable_cache.
void PushMessageTable(lua_State* L, int metatable_cache, const google::protobuf::Message& message);

}  // namespace zt::lua::builtins
