#pragma once
// XLuaEvent: named events into Lua for framework code that has no Lua table at hand. Lua
// registers one function per event name (the last registration wins); framework code raises the
// event by name with arguments. The restart empties it.
#include <string>
#include <string_view>
#include <vector>

#include "lua/kit.hpp"

namespace zt::boot {

// Bound to Lua for the scripts; the framework does not use it.
enum class XluaEventType : int { LoginSuccess = 0 };

class XLuaEvent {
 public:
  // The console line written when an event is raised that nobody registered.
  static constexpr std::string_view kNotFound = "======XLuaEvent===CallEvent=== Not Find ====";

  static void AddEvent(const std::string& name, lua::Function callback);
  // Calls the function registered under `name` with `args` (results ignored); without one,
  // writes kNotFound to the engine console. An error raised by the function propagates.
  static void CallEvent(std::string_view name, const std::vector<lua::Ref>& args);
  template <class... A>
  static void CallEvent(std::string_view name, const A&... args) {
    if (const lua::Function* found = Find(name)) {
      const lua::Function callback = *found;  // the function may re-register its event
      callback.Call(args...);
    } else {
      NotFound();
    }
  }
  static void DelEvent(std::string_view name);
  static void Clear();
  static bool Has(std::string_view name) { return Find(name) != nullptr; }

 private:
  // The live function of that name; a function of a closed environment counts as none.
  static const lua::Function* Find(std::string_view name);
  static void NotFound();
};

}  // namespace zt::boot
