// Script bindings of Log. Rules where Lua differs from the C++ overloads:
//   - Trace/Debug/Info/Warning/LogWarning/Error/LogError/LogConsole_MultiThread(text, ...): with
//     no value after the text nothing is formatted; any value after it (nil included) is an
//     argument and the text is formatted.
//   - Logs(list) takes a Lua array; a nil element (a hole) is an error.
//   - LogException(message) takes the exception's message text.
//   - GetTopStack(index) returns a table {file = text, line = integer, method = text}.
//   - LogToFile(text[, append]) appends unless append is false.
//   - AddLogCallback/RemoveLogCallback raise: a Lua function is not a LogCallback; scripts use
//     IsLogFile and LogErrorEvent.
//   - LogErrorEvent("+", fn) / ("-", fn): fn(message) runs on the main thread only, errors logged
//     on other threads arrive at the next frame.
#include "logging/lua_bindings.hpp"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "logging/log.hpp"
#include "lua/kit.hpp"

namespace zt::logging {
namespace {

FormatArg ToFormatArg(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return FormatArg();
    case LUA_TBOOLEAN:
      return FormatArg(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) return FormatArg(static_cast<std::int64_t>(lua_tointeger(L, index)));
      return FormatArg(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
      std::size_t size = 0;
      const char* data = lua_tolstring(L, index, &size);
      return FormatArg(std::string(data, size));
    }
    default: {
      // The text tostring would give, without running a __tostring metamethod.
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%s: %p", luaL_typename(L, index), lua_topointer(L, index));
      return FormatArg(std::string(buffer));
    }
  }
}

// The values after the text (Lua position 2 on), or nothing when there are none.
std::optional<std::vector<FormatArg>> ExtraArgs(lua_State* L) {
  int top = lua_gettop(L);
  if (top < 2) return std::nullopt;
  std::vector<FormatArg> args;
  for (int i = 2; i <= top; ++i) args.push_back(ToFormatArg(L, i));
  return args;
}

template <void (*Plain)(std::string_view), void (*Formatted)(std::string_view, FormatArgs)>
void Forward(lua_State* L, std::string_view text) {
  auto args = ExtraArgs(L);
  if (args)
    Formatted(text, *args);
  else
    Plain(text);
}

// ---- LogErrorEvent subscribers from scripts (main thread only) -----------------------------------

struct ScriptSubscriber {
  std::uint64_t key;
  lua::Function fn;
  SubscriptionId id;
};

std::vector<ScriptSubscriber>& ScriptSubscribers() {
  static std::vector<ScriptSubscriber> list;
  return list;
}

void PruneClosed() {
  auto& list = ScriptSubscribers();
  std::erase_if(list, [](const ScriptSubscriber& s) {
    if (s.fn.Alive()) return false;
    Log::UnsubscribeLogError(s.id);
    return true;
  });
}

void CallScriptSubscriber(std::uint64_t key, const std::string& message) {
  // Looked up at call time: the logger's list never holds a Lua reference, so none is released
  // off the main thread.
  for (const auto& s : ScriptSubscribers()) {
    if (s.key != key) continue;
    if (s.fn.Alive()) s.fn.Call(message);
    return;
  }
}

void DispatchLogErrorEvent(std::string_view op, lua::Function fn) {
  PruneClosed();
  auto& list = ScriptSubscribers();
  if (op == "+") {
    if (fn.IsNil()) return;
    static std::uint64_t nextKey = 1;
    std::uint64_t key = nextKey++;
    SubscriptionId id = Log::SubscribeLogError([key](const std::string& m) { CallScriptSubscriber(key, m); },
                                               Delivery::MainThread, &ScriptSubscribers());
    list.push_back({key, std::move(fn), id});
  } else if (op == "-") {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (it->fn.RawEquals(fn)) {
        Log::UnsubscribeLogError(it->id);
        list.erase(std::next(it).base());
        return;
      }
    }
  } else {
    throw std::invalid_argument("event operation must be \"+\" or \"-\", got \"" + std::string(op) + "\"");
  }
}

[[noreturn]] void NoLuaCallback() {
  throw std::invalid_argument(
      "a Lua function cannot be a LogCallback; use Log.IsLogFile and Log.LogErrorEvent");
}

}  // namespace

void DropScriptLogErrorSubscribers() {
  Log::DropLogErrorSubscribers(&ScriptSubscribers());
  ScriptSubscribers().clear();
}

void RegisterLogBindings(lua_State* L) {
  PruneClosed();
  lua::EnumBinder(L, "Zentharo", "LogLevel")
      .Value("All", LogLevel::All)
      .Value("Trace", LogLevel::Trace)
      .Value("Debug", LogLevel::Debug)
      .Value("Info", LogLevel::Info)
      .Value("Warning", LogLevel::Warning)
      .Value("Error", LogLevel::Error);

  lua::ClassBinder<Log>(L, "Zentharo", "Log")
      .Constructor<>()
      .Static("Trace", &Forward<&Log::Trace, &Log::Trace>)
      .Static("Debug", &Forward<&Log::Debug, &Log::Debug>)
      .Static("Info", &Forward<&Log::Info, &Log::Info>)
      .Static("Warning", &Forward<&Log::Warning, &Log::Warning>)
      .Static("LogWarning", &Forward<&Log::LogWarning, &Log::LogWarning>)
      .Static("Error", &Forward<&Log::Error, &Log::Error>)
      .Static("LogError", &Forward<&Log::LogError, &Log::LogError>)
      .Static("LogConsole_MultiThread", &Forward<&Log::LogConsole_MultiThread, &Log::LogConsole_MultiThread>)
      .Static("Logs",
              [](lua::Table list) {
                std::vector<FormatArg> items;
                lua_State* S = list.State();
                lua::detail::StackRestore restore(S);
                list.Push(S);
                const lua_Integer n = static_cast<lua_Integer>(list.Length());
                for (lua_Integer i = 1; i <= n; ++i) {
                  lua_rawgeti(S, -1, i);
                  items.push_back(ToFormatArg(S, -1));
                  lua_pop(S, 1);
                }
                Log::Logs(items);
              })
      .Static("LogException", [](std::string message) { Log::LogException(std::runtime_error(message)); })
      .Static("LogErrorWithStack",
              [](std::string_view err, int stack) { Log::LogErrorWithStack(err, stack); })
      .Static("GetTopStack",
              [](lua_State* S, int stack) {
                StackFrame frame = Log::GetTopStack(stack);
                lua::Table t = lua::Table::New(S, 0, 3);
                t.RawSet("file", frame.file);
                t.RawSet("line", frame.line);
                t.RawSet("method", frame.method);
                return t;
              })
      .Static("AddLogCallback", [](lua::Ref) { NoLuaCallback(); })
      .Static("RemoveLogCallback", [](lua::Ref) { NoLuaCallback(); })
      .Static("LogFileCallbackHandler",
              [](const std::string& condition, const std::string& stackTrace, int type) {
                Log::LogFileCallbackHandler(condition, stackTrace, static_cast<LogLevel>(type));
              })
      .Static("LogToFile", [](std::string_view text,
                              std::optional<bool> append) { Log::LogToFile(text, append.value_or(true)); })
      .Static("HasLogFile", &Log::HasLogFile)
      .Static("GetLogPath", &Log::GetLogPath)
      .StaticProperty("IsLogFile", &Log::IsLogFile, &Log::SetIsLogFile)
      .StaticProperty(
          "LogLevel", [] { return static_cast<int>(Log::Level()); },
          [](int level) { Log::SetLevel(static_cast<LogLevel>(level)); })
      .StaticProperty("IsUnityEditor", &Log::IsUnityEditor)
      .Static("LogErrorEvent", &DispatchLogErrorEvent);
}

}  // namespace zt::logging
