/*
 * Copies a Lua table into a protobuf message through reflection, so the message type need not be
 * known at compile time. Fill walks the fields in the message's descriptor and looks each one up
 * in the table; SetField picks the map, repeated or single form, and SetValue checks and stores
 * one value, calling Fill again for a nested message. The path and depth held in Filler follow
 * that recursion, and Fail turns the path into the text of a SoftError. A failure leaves the
 * message partly filled.
 */
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "lua/builtins/lua_guard.hpp"
#include "lua/builtins/pb_codec.hpp"

namespace zt::lua::builtins {
namespace {

namespace gp = google::protobuf;
using Field = gp::FieldDescriptor;

// Takes one sequence per round: the lead byte gives the number of continuation bytes and the first
// payload bits, and each continuation byte adds six more. An empty string is valid.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The sequence ends at s[i + extra], which must lie inside the string. A lone E2 byte gives 0
    // + 2 >= 1 and is refused before anything past the end is read.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Smallest code point that needs each length, indexed by extra. This refuses overlong forms:
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// State of one conversion. Fail leaves by exception without restoring path_ or depth_, so a Filler
// must not be used again after an error; TableToMessage makes a new one per call.
class Filler {
 public:
  explicit Filler(lua_State* L) : L_(L) {}

  // Goes by the descriptor, not by the table: keys that name no field are ignored, and absent
  // fields keep what the message already holds. If the table sets several members of a oneof, the
  // one declared last wins, because setting one clears the others.
  void Fill(int index, gp::Message& message) {
    if (depth_ > kMaxPbDepth) Fail("nesting too deep");
    // Reserved per nesting level, since every level keeps its field value, and for maps also a key
    // and a value, on the stack while the next one runs.
    EnsureStack(L_, 6);
    index = lua_absindex(L_, index);
    const gp::Descriptor* type = message.GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
      const Field* field = type->field(i);
      lua_pushlstring(L_, field->name().data(), field->name().size());
      // The raw lookup runs no __index metamethod, so no script code runs in the middle of the
      // walk.
      if (lua_rawget(L_, index) != LUA_TNIL) {
        path_.push_back(field->name());
        SetField(lua_gettop(L_), message, field);
        path_.pop_back();
      }
      lua_pop(L_, 1);
    }
  }

 private:
  // Joins the path with dots, except before a bracketed part: "items", "[2]", "name" gives
  // "items[2].name: " ahead of the message.
  [[noreturn]] void Fail(const std::string& what) const {
    std::string where;
    for (const std::string& part : path_) {
      if (!where.empty() && part.front() != '[') where += '.';
      where += part;
    }
    throw SoftError(where.empty() ? what : where + ": " + what);
  }

  // Compares the actual type, so Lua's coercions between strings and numbers do not apply: "5" is
  // no number here.
  void Expect(int index, int wanted, const char* expected) const {
    if (lua_type(L_, index) != wanted) {
      Fail(std::string(expected) + " expected, got " + luaL_typename(L_, index));
    }
  }

  void SetField(int index, gp::Message& message, const Field* field) {
    if (field->is_map()) {
      SetMap(index, message, field);
    } else if (field->is_repeated()) {
      Expect(index, LUA_TTABLE, "table");
      // Elements are appended to what the field already holds. A nil found within the raw length
      // is an error, because skipping it would shift the later elements.
      lua_Unsigned count = lua_rawlen(L_, index);
      for (lua_Unsigned i = 1; i <= count; ++i) {
        path_.push_back("[" + std::to_string(i) + "]");
        if (lua_rawgeti(L_, index, static_cast<lua_Integer>(i)) == LUA_TNIL) Fail("hole in array");
        SetValue(lua_gettop(L_), message, field, true);
        lua_pop(L_, 1);
        path_.pop_back();
      }
    } else {
      SetValue(index, message, field, false);
    }
  }

  // Writes the map through its underlying repeated entry messages, where key and value are
  // ordinary single fields. Keys thus get the same type and range checks as values.
  void SetMap(int index, gp::Message& message, const Field* field) {
    Expect(index, LUA_TTABLE, "table");
    const gp::Reflection* reflection = message.GetReflection();
    const gp::Descriptor* entry_type = field->message_type();
    lua_pushnil(L_);
    while (lua_next(L_, index) != 0) {
      int key = lua_gettop(L_) - 1;
      path_.push_back("[" + KeyText(key) + "]");
      gp::Message* entry = reflection->AddMessage(&message, field);
      SetValue(key, *entry, entry_type->map_key(), false);
      SetValue(key + 1, *entry, entry_type->map_value(), false);
      path_.pop_back();
      // Drops the value but leaves the key, from which lua_next finds the following pair.
      lua_pop(L_, 1);
    }
  }

  // For error paths only; must not convert the key in place (that would break lua_next).
  std::string KeyText(int key) const {
    switch (lua_type(L_, key)) {
      case LUA_TSTRING: {
        std::size_t size = 0;
        const char* data = lua_tolstring(L_, key, &size);
        return std::string(data, size);
      }
      case LUA_TNUMBER:
        if (lua_isinteger(L_, key)) return std::to_string(lua_tointeger(L_, key));
        char text[64];
        std::snprintf(text, sizeof text, "%.14g", static_cast<double>(lua_tonumber(L_, key)));
        return text;
      case LUA_TBOOLEAN:
        return lua_toboolean(L_, key) ? "true" : "false";
      default:
        return luaL_typename(L_, key);
    }
  }

  // A float passes when its value is exactly an integer: 3.0 gives 3, while 3.5 fails.
  std::int64_t Integer(int index, std::int64_t min, std::int64_t max) const {
    Expect(index, LUA_TNUMBER, "number");
    int exact = 0;
    lua_Integer value = lua_tointegerx(L_, index, &exact);
    if (!exact) Fail("number has no integer representation");
    if (value < min || value > max) Fail("integer " + std::to_string(value) + " out of range");
    return value;
  }

  double Number(int index) const {
    Expect(index, LUA_TNUMBER, "number");
    return lua_tonumber(L_, index);
  }

  // The type check comes first because lua_tolstring would turn a number into a string in place.
  // The explicit size keeps embedded zero bytes.
  std::string Bytes(int index) const {
    Expect(index, LUA_TSTRING, "string");
    std::size_t size = 0;
    const char* data = lua_tolstring(L_, index, &size);
    return std::string(data, size);
  }

  // A string must be the exact name of a declared value, even for an open enum; a number must fit
  // in 32 bits.
  int EnumNumber(int index, const Field* field) const {
    const gp::EnumDescriptor* type = field->enum_type();
    if (lua_type(L_, index) == LUA_TSTRING) {
      std::string name = Bytes(index);
      const gp::EnumValueDescriptor* value = type->FindValueByName(name);
      if (value == nullptr) Fail("no value '" + name + "' in enum " + type->full_name());
      return value->number();
    }
    if (lua_type(L_, index) != LUA_TNUMBER) {
      Fail(std::string("enum name or number expected, got ") + luaL_typename(L_, index));
    }
    auto number = static_cast<int>(
        Integer(index, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // Closed (proto2) enums hold only their declared values; open ones take any number.
    bool closed = type->file()->syntax() != gp::FileDescriptor::SYNTAX_PROTO3;
    if (closed && type->FindValueByNumber(number) == nullptr) {
      Fail("no value " + std::to_string(number) + " in enum " + type->full_name());
    }
    return number;
  }

  // With add the value is appended to a repeated field, otherwise it replaces a single one. Ranges
  // are checked before narrowing, so 2^31 for an int32 field fails instead of wrapping to a
  // negative number.
  void SetValue(int index, gp::Message& message, const Field* field, bool add) {
    const gp::Reflection* r = message.GetReflection();
    constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
    constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
    constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
    constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
    switch (field->cpp_type()) {
      case Field::CPPTYPE_INT32: {
        auto v = static_cast<std::int32_t>(Integer(index, i32min, i32max));
        add ? r->AddInt32(&message, field, v) : r->SetInt32(&message, field, v);
        break;
      }
      case Field::CPPTYPE_UINT32: {
        auto v = static_cast<std::uint32_t>(Integer(index, 0, std::numeric_limits<std::uint32_t>::max()));
        add ? r->AddUInt32(&message, field, v) : r->SetUInt32(&message, field, v);
        break;
      }
      case Field::CPPTYPE_INT64: {
        std::int64_t v = Integer(index, i64min, i64max);
        add ? r->AddInt64(&message, field, v) : r->SetInt64(&message, field, v);
        break;
      }
      case Field::CPPTYPE_UINT64: {
        // Lua integers are signed: values from 2^63 up travel as negative integers.
        auto v = static_cast<std::uint64_t>(Integer(index, i64min, i64max));
        // For example, 2^64 - 1 arrives as -1 and the cast restores it.
        add ? r->AddUInt64(&message, field, v) : r->SetUInt64(&message, field, v);
        break;
      }
      case Field::CPPTYPE_DOUBLE: {
        double v = Number(index);
        add ? r->AddDouble(&message, field, v) : r->SetDouble(&message, field, v);
        break;
      }
      case Field::CPPTYPE_FLOAT: {
        auto v = static_cast<float>(Number(index));
        add ? r->AddFloat(&message, field, v) : r->SetFloat(&message, field, v);
        break;
      }
      case Field::CPPTYPE_BOOL: {
        Expect(index, LUA_TBOOLEAN, "boolean");
        bool v = lua_toboolean(L_, index) != 0;
        add ? r->AddBool(&message, field, v) : r->SetBool(&message, field, v);
        break;
      }
      case Field::CPPTYPE_STRING: {
        std::string v = Bytes(index);
        // Bytes fields share this C++ type and take arbitrary data, as do proto2 strings.
        if (field->type() == Field::TYPE_STRING &&
            field->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3 && !IsValidUtf8(v)) {
          Fail("string is not valid UTF-8 (use a bytes field for binary data)");
        }
        add ? r->AddString(&message, field, std::move(v)) : r->SetString(&message, field, std::move(v));
        break;
      }
      case Field::CPPTYPE_ENUM: {
        int v = EnumNumber(index, field);
        add ? r->AddEnumValue(&message, field, v) : r->SetEnumValue(&message, field, v);
        break;
      }
      case Field::CPPTYPE_MESSAGE: {
        Expect(index, LUA_TTABLE, "table");
        // Either call creates the submessage before it is filled, so an empty table still marks a
        // single message field as present.
        gp::Message* sub = add ? r->AddMessage(&message, field) : r->MutableMessage(&message, field);
        ++depth_;
        Fill(index, *sub);
        --depth_;
        break;
      }
    }
  }

  lua_State* L_;
  std::vector<std::string> path_;
  int depth_ = 0;
};

}  // namespace

// The value at index must be a table, which is not checked here; SetValue checks the nested ones.
void TableToMessage(lua_State* L, int index, gp::Message& message) {
  Filler(L).Fill(index, message);
}

}  // namespace zt::lua::builtins
