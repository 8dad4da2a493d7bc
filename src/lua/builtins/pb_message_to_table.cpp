/*
 * Walks a protobuf message by reflection and builds the matching Lua table directly on the Lua
 * stack. Control recurses from a message to its fields and from a sub-message, list element or map
 * value back to a message, with the depth counted along the way. Once its fields are in, a table
 * with unset proto2 scalars gets a metatable that answers their defaults. That metatable is built
 * once per type and shared through the cache table.
 */
#include <string>

#include "lua/builtins/lua_guard.hpp"
#include "lua/builtins/pb_codec.hpp"

namespace zt::lua::builtins {
namespace {

namespace gp = google::protobuf;
using Field = gp::FieldDescriptor;

// Singular scalars that track presence outside a oneof (proto2 optional and required): when
// unset they stay out of the table and its metatable answers their declared default, so a
// decoded table encodes back to the same bytes.
bool ReadsDefaultThroughMetatable(const Field* f) {
  // A proto3 optional field sits in a synthetic oneof, so the last test leaves it out and it reads
  // as nil when unset.
  return !f->is_repeated() && f->cpp_type() != Field::CPPTYPE_MESSAGE && f->has_presence() &&
         f->containing_oneof() == nullptr;
}

class TableBuilder {
 public:
  // A relative index such as -1 would mean another slot after the first push, so it is made
  // absolute once.
  TableBuilder(lua_State* L, int metatable_cache) : L_(L), cache_(lua_absindex(L, metatable_cache)) {}

  // Leaves one new table on top of the stack. The root has depth 0, so depth 100 still passes and
  // 101 throws.
  void PushMessage(const gp::Message& m, int depth) {
    if (depth > kMaxPbDepth) throw SoftError("nesting too deep");
    EnsureStack(L_, 8);
    lua_createtable(L_, 0, m.GetDescriptor()->field_count());
    PushFields(m, depth);
    SetDefaultsMetatable(m);
  }

 private:
  void PushEnum(const Field* field, int number) {
    const gp::EnumValueDescriptor* value = field->enum_type()->FindValueByNumber(number);
    if (value != nullptr) {
      PushText(value->name());
    } else {
      lua_pushinteger(L_, number);  // an open enum may carry numbers it does not declare
    }
  }

  // Passing the length keeps zero bytes inside bytes fields, which also arrive here as strings.
  void PushText(const std::string& s) { lua_pushlstring(L_, s.data(), s.size()); }

  // Pushes exactly one value, which callers store right away. Presence is not checked: an unset
  // field yields its default, and SetDefaultsMetatable relies on that.
  void PushSingular(const gp::Message& m, const Field* f) {
    const gp::Reflection* r = m.GetReflection();
    // The getter may return a reference to this buffer, so it has to live until Lua has copied the
    // text.
    std::string scratch;
    switch (f->cpp_type()) {
      case Field::CPPTYPE_INT32:
        lua_pushinteger(L_, r->GetInt32(m, f));
        break;
      case Field::CPPTYPE_UINT32:
        lua_pushinteger(L_, r->GetUInt32(m, f));
        break;
      case Field::CPPTYPE_INT64:
        lua_pushinteger(L_, r->GetInt64(m, f));
        break;
      case Field::CPPTYPE_UINT64:
        // Lua integers are signed, so values above 2^63-1 come out negative with the same 64 bits:
        // 18446744073709551615 reads as -1.
        lua_pushinteger(L_, static_cast<lua_Integer>(r->GetUInt64(m, f)));
        break;
      case Field::CPPTYPE_DOUBLE:
        lua_pushnumber(L_, r->GetDouble(m, f));
        break;
      case Field::CPPTYPE_FLOAT:
        lua_pushnumber(L_, r->GetFloat(m, f));
        break;
      case Field::CPPTYPE_BOOL:
        lua_pushboolean(L_, r->GetBool(m, f));
        break;
      case Field::CPPTYPE_ENUM:
        PushEnum(f, r->GetEnumValue(m, f));
        break;
      case Field::CPPTYPE_STRING:
        PushText(r->GetStringReference(m, f, &scratch));
        break;
      case Field::CPPTYPE_MESSAGE:
        lua_pushnil(L_);
        break;  // PushValue's case
    }
  }

  // Only a sub-message raises the depth; lists and maps add no level of their own.
  void PushValue(const gp::Message& m, const Field* f, int depth) {
    if (f->cpp_type() == Field::CPPTYPE_MESSAGE) {
      PushMessage(m.GetReflection()->GetMessage(m, f), depth + 1);
    } else {
      PushSingular(m, f);
    }
  }

  void PushRepeatedAt(const gp::Message& m, const Field* f, int i, int depth) {
    const gp::Reflection* r = m.GetReflection();
    std::string scratch;
    switch (f->cpp_type()) {
      case Field::CPPTYPE_INT32:
        lua_pushinteger(L_, r->GetRepeatedInt32(m, f, i));
        break;
      case Field::CPPTYPE_UINT32:
        lua_pushinteger(L_, r->GetRepeatedUInt32(m, f, i));
        break;
      case Field::CPPTYPE_INT64:
        lua_pushinteger(L_, r->GetRepeatedInt64(m, f, i));
        break;
      case Field::CPPTYPE_UINT64:
        lua_pushinteger(L_, static_cast<lua_Integer>(r->GetRepeatedUInt64(m, f, i)));
        break;
      case Field::CPPTYPE_DOUBLE:
        lua_pushnumber(L_, r->GetRepeatedDouble(m, f, i));
        break;
      case Field::CPPTYPE_FLOAT:
        lua_pushnumber(L_, r->GetRepeatedFloat(m, f, i));
        break;
      case Field::CPPTYPE_BOOL:
        lua_pushboolean(L_, r->GetRepeatedBool(m, f, i));
        break;
      case Field::CPPTYPE_ENUM:
        PushEnum(f, r->GetRepeatedEnumValue(m, f, i));
        break;
      case Field::CPPTYPE_STRING:
        PushText(r->GetRepeatedStringReference(m, f, i, &scratch));
        break;
      case Field::CPPTYPE_MESSAGE:
        PushMessage(r->GetRepeatedMessage(m, f, i), depth + 1);
        break;
    }
  }

  void PushFields(const gp::Message& m, int depth) {
    const gp::Descriptor* type = m.GetDescriptor();
    const gp::Reflection* r = m.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
      const Field* f = type->field(i);
      EnsureStack(L_, 6);
      // A map field also counts as repeated, so this test has to come first, or maps would turn
      // into arrays of entries.
      if (f->is_map()) {
        const Field* key = f->message_type()->map_key();
        const Field* value = f->message_type()->map_value();
        int count = r->FieldSize(m, f);
        lua_createtable(L_, 0, count);
        for (int k = 0; k < count; ++k) {
          const gp::Message& entry = r->GetRepeatedMessage(m, f, k);
          PushSingular(entry, key);
          PushValue(entry, value, depth);
          // The stack holds the map table, the key and the value here; the call pops the last two
          // and leaves the table on top.
          lua_rawset(L_, -3);
        }
      } else if (f->is_repeated()) {
        int count = r->FieldSize(m, f);
        lua_createtable(L_, count, 0);
        for (int k = 0; k < count; ++k) {
          PushRepeatedAt(m, f, k, depth);
          // Protobuf counts elements from 0 and Lua from 1, so element 0 lands in slot 1.
          lua_rawseti(L_, -2, k + 1);
        }
      } else if (f->has_presence() && !r->HasField(m, f)) {
        // Nothing has been pushed for this field yet, so skipping the lua_setfield below keeps the
        // stack balanced.
        continue;  // absent sub-messages, oneof members and optional scalars stay nil
      } else {
        PushValue(m, f, depth);
      }
      lua_setfield(L_, -2, f->name().c_str());
    }
  }

  // Expects the finished message table on top of the stack and leaves it there. For an unset
  // optional int32 hp with default 10, t.hp gives 10 while rawget(t, "hp") gives nil.
  void SetDefaultsMetatable(const gp::Message& m) {
    const gp::Descriptor* type = m.GetDescriptor();
    const gp::Reflection* r = m.GetReflection();
    bool any = false;
    for (int i = 0; i < type->field_count() && !any; ++i) {
      any = ReadsDefaultThroughMetatable(type->field(i)) && !r->HasField(m, type->field(i));
    }
    // With no such field unset there is nothing to answer, so the table stays without a metatable.
    if (!any) return;
    EnsureStack(L_, 6);
    if (lua_getfield(L_, cache_, type->full_name().c_str()) != LUA_TTABLE) {
      lua_pop(L_, 1);
      lua_createtable(L_, 0, 1);
      lua_createtable(L_, 0, type->field_count());
      // The prototype has no field set, so its getters return the declared defaults.
      const gp::Message& defaults = *r->GetMessageFactory()->GetPrototype(type);
      for (int i = 0; i < type->field_count(); ++i) {
        const Field* f = type->field(i);
        // Takes in fields that are set in m as well, because other messages of the type share this
        // table. A set field is stored in the message table itself, so __index is not consulted
        // for it.
        if (!ReadsDefaultThroughMetatable(f)) continue;
        PushSingular(defaults, f);
        lua_setfield(L_, -2, f->name().c_str());
      }
      lua_setfield(L_, -2, "__index");
      // One reference goes into the cache, the other stays for lua_setmetatable.
      lua_pushvalue(L_, -1);
      lua_setfield(L_, cache_, type->full_name().c_str());
    }
    lua_setmetatable(L_, -2);
  }

  lua_State* L_;
  int cache_;
};

}  // namespace

void PushMessageTable(lua_State* L, int metatable_cache, const gp::Message& message) {
  TableBuilder(L, metatable_cache).PushMessage(message, 0);
}

}  // namespace zt::lua::builtins
