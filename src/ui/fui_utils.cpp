/*
 * Gives scripts font aliases, a bounded list of error messages, the quit sequence and their own
 * component classes. The log subscriptions and the message list are process-wide statics: the log
 * handler fills the list, and stopping removes the handlers and empties it. Quitting runs in two
 * stages, the second in the completion callback of the scene unload. An extension's base class is
 * resolved at registration, but its object is made and handed to Lua when the toolkit asks for
 * one.
 */
#include "ui/fui_utils.hpp"

#include <functional>
#include <memory>
#include <stdexcept>

#include "logging/log.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/scene.hpp"
#include "platform/java/java_object.hpp"
#include "platform/ui/builtin_fonts.hpp"
#include "platform/ui/font_manager.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_loader.hpp"
#include "platform/ui/g_text_field.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/window.hpp"
#include "ui/hooks.hpp"
#include "ui/lua_peer.hpp"

namespace zt::ui {
namespace {

constexpr std::size_t kLogMaxCount = 50;

// Holds the ids by which StopLogConsole removes the handlers; two starts leave two ids, and each
// error message is then added twice.
std::vector<platform::LogConsole::HandlerId>& Subscriptions() {
  static std::vector<platform::LogConsole::HandlerId> ids;
  return ids;
}

using Make = std::function<std::shared_ptr<platform::GComponent>(const std::string& url)>;

template <class T>
Make Component() {
  return [](const std::string&) { return std::make_shared<T>(); };
}

template <class T>
Make NoComponent() {
  return [](const std::string& url) -> std::shared_ptr<platform::GComponent> {
    throw std::invalid_argument(url + ": class " + T::kTypeName + " is not a component");
  };
}

// The toolkit classes scripts may name, by their bound class; null for anything else.
Make MakerOf(const void* classKey) {
  using lua::ClassKey;
  // Keys are compared for equality, so a subclass does not match through its base: GRichTextField
  // reaches the null at the end. A further class for scripts needs its own line here.
  if (classKey == ClassKey<platform::GComponent>()) return Component<platform::GComponent>();
  if (classKey == ClassKey<platform::GButton>()) return Component<platform::GButton>();
  if (classKey == ClassKey<platform::Window>()) return Component<platform::Window>();
  if (classKey == ClassKey<platform::GObject>()) return NoComponent<platform::GObject>();
  if (classKey == ClassKey<platform::GTextField>()) return NoComponent<platform::GTextField>();
  if (classKey == ClassKey<platform::GLoader>()) return NoComponent<platform::GLoader>();
  return nullptr;
}

}  // namespace

void FUIUtils::ReplaceFont(const std::string& oldname, const std::string& newname) {
  platform::FontManager::UnregisterFont(oldname);
  auto native = platform::FindFontByName(newname);
  if (!native)
    logging::Log::Warning("FUIUtils.ReplaceFont: no font named '" + newname + "'; '" + oldname +
                          "' draws with the default font");
  // Registered under the alias, not under the font's own name, and also when `native` is null.
  platform::FontManager::RegisterFont(std::make_shared<platform::DynamicFont>(newname, std::move(native)),
                                      oldname);
}

void FUIUtils::StartLogConsole() {
  Subscriptions().push_back(platform::Console().OnMainThread(&FUIUtils::HandleLog));
}

void FUIUtils::StopLogConsole() {
  for (auto id : Subscriptions()) platform::Console().Remove(id);
  Subscriptions().clear();
  linkList()->Clear();
}

void FUIUtils::HandleLog(const std::string& logString, const std::string&, platform::LogType type) {
  if (type != platform::LogType::Error) return;
  ErrorList& list = *linkList();
  list.Add(logString);
  // With 50 entries held, the new message makes 51 and is itself the one removed, so the earliest
  // stay.
  if (list.Count() > kLogMaxCount) list.RemoveLast();
}

const std::shared_ptr<ErrorList>& FUIUtils::linkList() {
  // One list for the process, emptied in place and not replaced, so a script holding the pointer
  // keeps seeing what the handler adds.
  static const std::shared_ptr<ErrorList> list = std::make_shared<ErrorList>();
  return list;
}

std::string FUIUtils::GetConsoleString() {
  std::string all;
  for (const auto& line : linkList()->Lines()) all += line;
  return all;
}

void FUIUtils::QuitGame() {
  platform::Console().Log("退出游戏");
  QuitApplication();
}

void FUIUtils::QuitApplication() {
  platform::Console().Log("Delayed Quit");
  Hooks().stopGameService();
  // Taken before the swap, because afterwards the active scene is "quit" and the id of the scene
  // to unload would be lost.
  const int old = platform::ActiveSceneId();
  platform::SetActiveScene(platform::CreateScene("quit"));
  platform::UnloadSceneAsync(old, [] {
    // Each step has its own guard, so a std::exception from the Java call is logged and the quit
    // request still runs.
    auto guarded = [](const std::function<void()>& step) {
      try {
        step();
      } catch (const std::exception& e) {
        platform::Console().LogError(std::string("GameClientServices :: Quit has exception ") + e.what());
      }
    };
    // The process would end in the exit on a device; headless it returns and the engine quits.
    guarded([] {
      if (platform::Application::Platform() == platform::RuntimePlatform::Android)
        platform::JavaClass("java.lang.System").CallStatic("exit", std::int32_t{0});
    });
    guarded([] { platform::Application::Quit(0); });
  });
}

void FUIUtils::SetExtension(lua_State* L, std::string url, const lua::Ref& baseType, lua::Table table) {
  baseType.Push(L);
  const void* classKey = lua::ClassKeyOfTable(L, -1);
  // Restores the stack height before the throw below can leave the function.
  lua_pop(L, 1);
  Make make = MakerOf(classKey);
  if (!make)
    throw std::invalid_argument(
        "FUIUtils.SetExtension: baseType must be a UI toolkit class (Engine.UI.GComponent, "
        "Engine.UI.GButton, ...)");
  // The creator outlives this call, so it owns its URL, maker and table reference instead of
  // referring to the parameters.
  platform::UIObjectFactory::SetPackageItemExtension(
      url,
      [url, make = std::move(make), table = std::move(table)]() -> std::shared_ptr<platform::GComponent> {
        std::shared_ptr<platform::GComponent> object = make(url);
        // Looked up at each creation, so a script may replace Extend after registering and later
        // objects use the new function.
        lua::Ref extend = table.Get("Extend");
        if (extend.Type() != LUA_TFUNCTION)
          throw std::invalid_argument(url + ": the extension table has no function Extend");
        std::vector<lua::Ref> results =
            lua::Function(std::move(extend)).CallAll(lua::Dynamic<platform::GObject>{object});
        // No result, or a first result that is no table, sets no peer and still returns the
        // object.
        if (!results.empty() && results.front().Type() == LUA_TTABLE)
          SetLuaPeer(*object, lua::Table(std::move(results.front())));
        return object;
      });
}

}  // namespace zt::ui
