// The "pb" library: protocol buffers for scripts, over libprotobuf's descriptor pool and
// dynamic messages. The descriptors live in a userdata owned by the Lua state, so they go
// away with it and a recreated state starts empty.
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <new>
#include <string>

#include "lua/builtins/builtins.hpp"
#include "lua/builtins/lua_guard.hpp"
#include "lua/builtins/pb_codec.hpp"
#include "lua/builtins/pb_descriptors.hpp"

namespace zt::lua::builtins {
namespace {

namespace gp = google::protobuf;

const char kStateKey = 0;  // its address keys the descriptors in the registry
constexpr const char* kStateMeta = "zt.pb.descriptors";

PbDescriptors& State(lua_State* L) {
  return *static_cast<PbDescriptors*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int CollectState(lua_State* L) {
  auto* state = static_cast<PbDescriptors*>(luaL_checkudata(L, 1, kStateMeta));
  state->~PbDescriptors();
  return 0;
}

// The state's user value caches the defaults metatables of decoded tables, per type name; it
// is emptied whenever the descriptors change.
void ForgetDecodedTypes(lua_State* L, int state_index) {
  state_index = lua_absindex(L, state_index);
  lua_newtable(L);
  lua_setiuservalue(L, state_index, 1);
}

// Leaves the state userdata on the stack, creating it on first use.
void PushState(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kStateKey) == LUA_TUSERDATA) return;
  lua_pop(L, 1);
  void* memory = lua_newuserdatauv(L, sizeof(PbDescriptors), 1);
  new (memory) PbDescriptors();  // nothing allocated until the first load
  if (luaL_newmetatable(L, kStateMeta)) {
    lua_pushcfunction(L, CollectState);
    lua_setfield(L, -2, "__gc");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
  }
  lua_setmetatable(L, -2);
  ForgetDecodedTypes(L, -1);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kStateKey);
}

const gp::Descriptor* CheckMessageType(PbDescriptors& state, std::string_view name) {
  const gp::Descriptor* type = state.FindMessage(name);
  if (type == nullptr) throw SoftError("unknown message type: " + std::string(name));
  return type;
}

void CheckComplete(const gp::Message& message) {
  if (!message.IsInitialized()) {
    throw SoftError(message.GetDescriptor()->full_name() +
                    ": missing required fields: " + message.InitializationErrorString());
  }
}

int Load(lua_State* L) {
  return Protect(
      L,
      [L] {
        State(L).Load(CheckString(L, 1, "load"));
        ForgetDecodedTypes(L, lua_upvalueindex(1));
        lua_pushboolean(L, 1);
        return 1;
      },
      SoftResult::False);
}

int Clear(lua_State* L) {
  return Protect(L, [L] {
    State(L).Clear();
    ForgetDecodedTypes(L, lua_upvalueindex(1));
    return 0;
  });
}

int Encode(lua_State* L) {
  return Protect(L, [L] {
    std::string_view name = CheckString(L, 1, "encode");
    CheckTable(L, 2, "encode");
    PbDescriptors& state = State(L);
    auto message = state.NewMessage(CheckMessageType(state, name));
    TableToMessage(L, 2, *message);
    CheckComplete(*message);
    std::string bytes;
    {
      gp::io::StringOutputStream stream(&bytes);
      gp::io::CodedOutputStream coded(&stream);
      coded.SetSerializationDeterministic(true);  // same table, same bytes (map order)
      if (!message->SerializePartialToCodedStream(&coded))
        throw SoftError("cannot serialize " + std::string(name));
    }
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
  });
}

int Decode(lua_State* L) {
  return Protect(L, [L] {
    std::string_view name = CheckString(L, 1, "decode");
    std::string_view bytes = CheckString(L, 2, "decode");
    PbDescriptors& state = State(L);
    const gp::Descriptor* type = CheckMessageType(state, name);
    auto message = state.NewMessage(type);
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !message->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
      throw SoftError(type->full_name() + ": malformed or truncated wire bytes");
    }
    CheckComplete(*message);
    lua_getiuservalue(L, lua_upvalueindex(1), 1);
    PushMessageTable(L, -1, *message);
    return 1;
  });
}

void PushText(lua_State* L, const std::string& s) {
  lua_pushlstring(L, s.data(), s.size());
}

// pb.type(name) -> full name, short name, "message" | "map" | "enum"; nil when unknown.
int Type(lua_State* L) {
  return Protect(L, [L] {
    std::string_view name = CheckString(L, 1, "type");
    PbDescriptors& state = State(L);
    if (const gp::Descriptor* message = state.FindMessage(name)) {
      PushText(L, message->full_name());
      PushText(L, message->name());
      lua_pushstring(L, message->options().map_entry() ? "map" : "message");
      return 3;
    }
    if (const gp::EnumDescriptor* enumeration = state.FindEnum(name)) {
      PushText(L, enumeration->full_name());
      PushText(L, enumeration->name());
      lua_pushliteral(L, "enum");
      return 3;
    }
    lua_pushnil(L);
    return 1;
  });
}

const char* LabelOf(const gp::FieldDescriptor* field) {
  if (field->is_map()) return "map";
  switch (field->label()) {
    case gp::FieldDescriptor::LABEL_REQUIRED:
      return "required";
    case gp::FieldDescriptor::LABEL_REPEATED:
      return "repeated";
    default:
      return "optional";
  }
}

// The fields iterator walks a table of rows built up front: {name, number, type, label, oneof}.
int NextRow(lua_State* L) {
  lua_Integer index = lua_tointeger(L, lua_upvalueindex(2)) + 1;
  lua_pushinteger(L, index);
  lua_replace(L, lua_upvalueindex(2));
  if (lua_rawgeti(L, lua_upvalueindex(1), index) != LUA_TTABLE) return 0;
  int row = lua_gettop(L);
  lua_Unsigned count = lua_rawlen(L, row);
  for (lua_Unsigned i = 1; i <= count; ++i) lua_rawgeti(L, row, static_cast<lua_Integer>(i));
  return static_cast<int>(count);
}

// Pushes a row {name, number, extra...} for the fields iterator.
void PushRow(lua_State* L, const std::string& name, int number,
             std::initializer_list<const std::string*> extra) {
  lua_createtable(L, 5, 0);
  PushText(L, name);
  lua_rawseti(L, -2, 1);
  lua_pushinteger(L, number);
  lua_rawseti(L, -2, 2);
  int slot = 2;
  for (const std::string* text : extra) {
    if (text == nullptr) break;
    PushText(L, *text);
    lua_rawseti(L, -2, ++slot);
  }
}

// pb.fields(name): for message types yields name, number, type, label[, oneof]; for enum types
// yields name, number. nil and a text when the type is unknown.
int Fields(lua_State* L) {
  return Protect(L, [L] {
    std::string_view name = CheckString(L, 1, "fields");
    PbDescriptors& state = State(L);
    EnsureStack(L, 8);
    if (const gp::Descriptor* message = state.FindMessage(name)) {
      lua_createtable(L, message->field_count(), 0);
      for (int i = 0; i < message->field_count(); ++i) {
        const gp::FieldDescriptor* f = message->field(i);
        std::string type = f->message_type() ? f->message_type()->full_name()
                           : f->enum_type()  ? f->enum_type()->full_name()
                                             : std::string(f->type_name());
        std::string label = LabelOf(f);
        const gp::OneofDescriptor* oneof = f->real_containing_oneof();
        PushRow(L, f->name(), f->number(), {&type, &label, oneof ? &oneof->name() : nullptr});
        lua_rawseti(L, -2, i + 1);
      }
    } else if (const gp::EnumDescriptor* enumeration = state.FindEnum(name)) {
      lua_createtable(L, enumeration->value_count(), 0);
      for (int i = 0; i < enumeration->value_count(); ++i) {
        const gp::EnumValueDescriptor* v = enumeration->value(i);
        PushRow(L, v->name(), v->number(), {});
        lua_rawseti(L, -2, i + 1);
      }
    } else {
      throw SoftError("unknown type: " + std::string(name));
    }
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, NextRow, 2);
    return 1;
  });
}

// pb.enum(enumType, name) -> number; pb.enum(enumType, number) -> name; nil when not a value.
int Enum(lua_State* L) {
  return Protect(L, [L] {
    std::string_view name = CheckString(L, 1, "enum");
    const gp::EnumDescriptor* type = State(L).FindEnum(name);
    if (type == nullptr) throw SoftError("unknown enum type: " + std::string(name));
    const gp::EnumValueDescriptor* value = nullptr;
    if (lua_type(L, 2) == LUA_TSTRING) {
      value = type->FindValueByName(std::string(CheckString(L, 2, "enum")));
      if (value != nullptr) lua_pushinteger(L, value->number());
    } else if (lua_isinteger(L, 2)) {
      lua_Integer number = lua_tointeger(L, 2);
      if (number >= INT32_MIN && number <= INT32_MAX)
        value = type->FindValueByNumber(static_cast<int>(number));
      if (value != nullptr) PushText(L, value->name());
    } else {
      throw ArgumentError(L, 2, "enum", "string or integer");
    }
    if (value == nullptr) lua_pushnil(L);
    return 1;
  });
}

const luaL_Reg kFunctions[] = {
    {"load", Load}, {"clear", Clear},   {"encode", Encode}, {"decode", Decode},
    {"type", Type}, {"fields", Fields}, {"enum", Enum},     {nullptr, nullptr},
};

}  // namespace
}  // namespace zt::lua::builtins

extern "C" int luaopen_pb(lua_State* L) {
  using namespace zt::lua::builtins;
  luaL_newlibtable(L, kFunctions);
  PushState(L);
  luaL_setfuncs(L, kFunctions, 1);
  return 1;
}
