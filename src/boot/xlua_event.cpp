/*
 * Maps event names to Lua functions and calls them in protected mode. The map is static and
 * outlives a Lua environment, so the restart has to call Clear before it recreates the
 * environment.
 */
#include "boot/xlua_event.hpp"

#include <map>

#include "platform/core/log_console.hpp"

namespace zt::boot {
namespace {

std::map<std::string, lua::Function, std::less<>>& Callbacks() {
  static std::map<std::string, lua::Function, std::less<>> callbacks;
  return callbacks;
}

}  // namespace

void XLuaEvent::AddEvent(const std::string& name, lua::Function callback) {
  // Erased first because emplace leaves an existing key untouched; a nil callback therefore just
  // removes the event.
  Callbacks().erase(name);
  if (!callback.IsNil()) Callbacks().emplace(name, std::move(callback));
}

const lua::Function* XLuaEvent::Find(std::string_view name) {
  auto it = Callbacks().find(name);
  if (it == Callbacks().end() || !it->second.Alive()) return nullptr;
  return &it->second;
}

void XLuaEvent::NotFound() {
  platform::Console().Log(kNotFound);
}

void XLuaEvent::CallEvent(std::string_view name, const std::vector<lua::Ref>& args) {
  const lua::Function* found = Find(name);
  if (found == nullptr) {
    NotFound();
    return;
  }
  // A copy: the function may re-register or clear events while it runs.
  const lua::Function callback = *found;
  lua_State* L = callback.State();
  lua::detail::StackRestore restore(L);
  // The two extra slots hold the message handler and the function: three arguments need five.
  lua::detail::EnsureStack(L, static_cast<int>(args.size()) + 2);
  lua_pushcfunction(L, &lua::detail::MessageHandler);
  // Taken before the function is pushed, since the handler must lie below the function and its
  // arguments.
  const int handler = lua_gettop(L);
  callback.Push(L);
  for (const auto& arg : args) arg.Push(L);
  lua::detail::PCall(L, static_cast<int>(args.size()), 0, handler);
}

void XLuaEvent::DelEvent(std::string_view name) {
  if (auto it = Callbacks().find(name); it != Callbacks().end()) Callbacks().erase(it);
}

void XLuaEvent::Clear() {
  Callbacks().clear();
}

}  // namespace zt::boot
