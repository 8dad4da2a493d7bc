// Script bindings of Util. Rules where Lua cannot tell overloads apart:
//   - Zip takes any Lua string (text and byte arrays are both strings); Unzip and UnzipBytes
//     both return strings.
//   - Random: two Lua integers take the integer form (max excluded), anything else the float
//     form (both ends included).
//   - CallScriptMethod(luaPath, func, ...) and CallMethod(table, func, ...) pass the extra
//     arguments to the function and return a list of its results, or nil when nothing callable
//     is at the path.
//   - Click holds a Lua function (or nil); the framework never calls it.
#include "util/lua_bindings.hpp"

#include <optional>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "util/script_calls.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

using lua::Ref;

// Copies a script value into the native variant, keeping Lua's integer and float subtypes apart: 3
// becomes a 64-bit integer, 3.0 a double. Tables, functions and userdata have no native form here
// and raise TypeMismatch.
ScriptValue ToScriptValue(const Ref& value) {
  if (value.IsNil()) return std::monostate{};
  lua_State* L = value.State();
  // Set up before the push, so the early returns and the throw need no pop of their own.
  lua::detail::StackRestore restore(L);
  value.Push(L);
  switch (lua_type(L, -1)) {
    case LUA_TBOOLEAN:
      return lua_toboolean(L, -1) != 0;
    case LUA_TNUMBER:
      // lua_isinteger tests the subtype, not whether the number is whole. Integers above 2^53,
      // such as 9007199254740993, stay exact this way; a double would round them.
      if (lua_isinteger(L, -1)) return static_cast<std::int64_t>(lua_tointeger(L, -1));
      return static_cast<double>(lua_tonumber(L, -1));
    case LUA_TSTRING: {
      std::size_t size = 0;
      const char* data = lua_tolstring(L, -1, &size);
      // The explicit length keeps zero bytes inside the string. The copy is made while the value
      // is still on the stack, since Lua guarantees the pointer only that long.
      return std::string(data, size);
    }
    default:
      throw lua::TypeMismatch(std::string("nil, boolean, number or string expected, got ") +
                              lua_typename(L, lua_type(L, -1)));
  }
}

// True for 3; false for 3.0, the string "3" and nil, because lua_isinteger converts nothing.
bool IsLuaInteger(const Ref& value) {
  if (value.IsNil()) return false;
  lua_State* L = value.State();
  lua::detail::StackRestore restore(L);
  value.Push(L);
  return lua_isinteger(L, -1) != 0;
}

// Takes the stack slots from `first` to the top. With first = 3 and a top of 5 these are slots 3,
// 4 and 5; with a top of 2 the list is empty.
std::vector<Ref> ArgumentsFrom(lua_State* L, int first) {
  std::vector<Ref> args;
  for (int i = first; i <= lua_gettop(L); ++i) args.emplace_back(L, i);
  return args;
}

// Leaves exactly one value on the stack. A missing function gives nil, while a function that
// returned nothing gives an empty table, so scripts can tell the two apart.
int PushResults(lua_State* L, const std::optional<ScriptResults>& results) {
  if (!results) {
    lua_pushnil(L);
    return 1;
  }
  lua::Table list = lua::Table::New(L, static_cast<int>(results->size()));
  for (std::size_t i = 0; i < results->size(); ++i)
    list.RawSet(static_cast<lua_Integer>(i + 1), (*results)[i]);
  list.Push(L);
  return 1;
}

// Reads the raw stack because the number of arguments is open: slots 1 and 2 are the path and the
// function name, and the rest is passed on. The return value is the count of pushed results, as
// Lua expects of a C function.
int CallScriptMethodBody(lua_State* L) {
  auto luaPath = lua::Stack<std::string>::Get(L, 1);
  auto func = lua::Stack<std::string>::Get(L, 2);
  auto results = CallScriptMethod(L, luaPath, func, ArgumentsFrom(L, 3));
  return PushResults(L, results);
}

int CallMethodBody(lua_State* L) {
  auto table = lua::Stack<lua::Table>::Get(L, 1);
  auto func = lua::Stack<std::string>::Get(L, 2);
  auto results = CallMethod(table, func, ArgumentsFrom(L, 3));
  return PushResults(L, results);
}

// The Click slot; a reference into a closed state reads as nil.
lua::Ref& ClickSlot() {
  // One slot for the whole process, shared by the Click getter, its setter and
  // DropScriptReferences.
  static lua::Ref slot;
  return slot;
}

}  // namespace

// The slot is static and outlives the Lua state, so without this call it would go on holding a
// reference into a closed one.
void DropScriptReferences() {
  ClickSlot().Reset();
}

// Functions are bound directly where their parameters suit Lua values; lambdas adapt the others,
// for example by viewing a Lua string as bytes. RegisterSceneBindings adds members under the same
// Zentharo.Util name, so the two sets of names must stay distinct.
void RegisterUtilBindings(lua_State* L) {
  lua::ClassBinder<Util>(L, "Zentharo", "Util")
      .Constructor<>()
      // conversions, clocks, text
      .Static("Int", [](Ref o) { return Util::Int(ToScriptValue(o)); })
      .Static("Long", [](Ref o) { return Util::Long(ToScriptValue(o)); })
      .Static("Float", [](Ref o) { return Util::Float(ToScriptValue(o)); })
      .Static("Random",
              [](lua_State* L, Ref min, Ref max) {
                // Both bounds must be of the integer subtype: Random(1, 5) yields 1 to 4, while
                // Random(1, 5.0) takes the float branch.
                if (IsLuaInteger(min) && IsLuaInteger(max)) {
                  lua_pushinteger(L, Util::Random(min.As<std::int32_t>(), max.As<std::int32_t>()));
                } else {
                  lua_pushnumber(L, Util::Random(min.As<float>(), max.As<float>()));
                }
                // Taking the pushed number off as a Ref gives both branches one return type.
                return Ref::Pop(L);
              })
      .Static("Uid", [](std::string_view uid) { return Util::Uid(uid); })
      .Static("GetTime", &Util::GetTime)
      .Static("GetNowMS", &Util::GetNowMS)
      .Static("GetTimestamp", &Util::GetTimestamp)
      .Static("GetGBLength", [](std::string_view s) { return Util::GetGBLength(s); })
      .Static("GetStringByLimit",
              [](std::string_view s, long long limit) { return Util::GetStringByLimit(s, limit); })
      .Static("ClearEmoji", [](std::string_view s) { return Util::ClearEmoji(s); })
      .Static("FromBase64String", [](std::string_view s) { return Util::FromBase64String(s); })
      .Constant("CallScriptMethod", &lua::Boundary<&CallScriptMethodBody>)
      .Constant("CallMethod", &lua::Boundary<&CallMethodBody>)
      .StaticProperty(
          "Click", [] { return ClickSlot().Alive() ? ClickSlot() : Ref(); },
          [](std::optional<lua::Function> fn) { ClickSlot() = fn ? Ref(*fn) : Ref(); })
      .Static("ModeInfo", &Util::ModeInfo)
      .Static("GetCurrentMemoryLeakCheck", &Util::GetCurrentMemoryLeakCheck)
      .Static("GetConpareMemoryLeakCheck", &Util::GetConpareMemoryLeakCheck)
      .Static("GetStartMemoryLeakCheck", &Util::GetStartMemoryLeakCheck)
      // gzip and zip archives
      .Static("Zip", [](std::string_view data) { return Util::Zip(AsBytes(data)); })
      .Static("Unzip", [](std::string_view gzip) { return Util::Unzip(AsBytes(gzip)); })
      .Static("UnzipBytes", [](std::string_view gzip) { return Util::UnzipBytes(AsBytes(gzip)); })
      .Static("ZipFolder", &Util::ZipFolder)
      .Static("ZipFile", &Util::ZipFile)
      .Static("PackZip", &Util::PackZip)
      .Static("IsIgnoreFile", &Util::IsIgnoreFile)
      // MD5
      .Static("md5", [](std::string_view s) { return Util::md5(s); })
      .Static("MD5ForBytes", [](std::string_view data) { return Util::MD5ForBytes(AsBytes(data)); })
      .Static("md5file", &Util::md5file)
      .Static("MD5Path", &Util::MD5Path)
      .Static("MD5ToPath", &Util::MD5ToPath)
      // files
      .Static("fileSize", &Util::fileSize)
      .Static("GetFileText", &Util::GetFileText)
      .Static("WriteFile", [](const std::string& path, std::string_view bytes,
                              bool compress) { Util::WriteFile(path, AsBytes(bytes), compress); })
      .Static("WriteTextFile", [](const std::string& path, std::string_view content,
                                  bool compress) { Util::WriteTextFile(path, content, compress); })
      .Static("EnsureHaveDir", &Util::EnsureHaveDir)
      .Static("DeleteFile", &Util::DeleteFile)
      .Static("DeleteDir", &Util::DeleteDir)
      .Static("DirectoryCopy", [](const std::string& from, const std::string& to,
                                  std::optional<std::vector<std::string>> ignores) {
        Util::DirectoryCopy(from, to, ignores);
      });
}

}  // namespace zt::util
