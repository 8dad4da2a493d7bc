/*
 * Publishes the UI classes to Lua, with one registration function for each group: toolkit objects,
 * windows and utilities, emoji, and loaders. The bindings adapt C++ members to what a script
 * passes and gets back. Toolkit objects cross as shared pointers, process-wide singletons as
 * pointers that own nothing, and the emoji table and loader containers as live references, so a
 * script's change reaches the C++ object.
 */
#include "ui/lua_bindings.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_loader.hpp"
#include "platform/ui/g_rich_text_field.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/g_text_field.hpp"
#include "platform/ui/g_text_input.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/window.hpp"
#include "ui/custom_gloader.hpp"
#include "ui/emoji_registry.hpp"
#include "ui/emoji_stack.hpp"
#include "ui/fui_controller.hpp"
#include "ui/fui_utils.hpp"
#include "ui/loader_callbacks_view.hpp"
#include "ui/lua_peer.hpp"

namespace zt::ui {
namespace {

using platform::EventListener;
using platform::GButton;
using platform::GComponent;
using platform::GLoader;
using platform::GObject;
using platform::GRoot;
using platform::GTextField;
using platform::Window;
using Object = lua::Dynamic<GObject>;
using EmojiView = lua::Live<platform::EmojiTable>;

// Child and pane lookups share this wrapper, so they reach Lua as Dynamic<GObject> whatever
// pointer type the getter has; a GComponent pointer converts to the base here.
Object Pushed(std::shared_ptr<GObject> object) {
  return {std::move(object)};
}

constexpr const char* kEmojiesName = "GRichTextField.emojies";

// The table behind a live emoji view (the object itself: rich text must share it, not copy it).
platform::EmojiTable& EmojiTableOf(lua_State* L, const lua::Ref& value) {
  // LiveTarget inspects the value at -1, so it has to be pushed first. Both the normal path and
  // the catch pop it, which keeps the stack height unchanged when an error passes through.
  value.Push(L);
  platform::EmojiTable* table = nullptr;
  try {
    table = lua::LiveTarget<platform::EmojiTable>(L, -1);
  } catch (...) {
    lua_pop(L, 1);
    throw;
  }
  lua_pop(L, 1);
  // Null becomes a type error here, so the caller can use the returned reference without a test.
  if (table == nullptr)
    throw lua::TypeMismatch(std::string(kEmojiesName) + ": an emoji table expected (EmojiMgr:GetEmoji())");
  return *table;
}

// The root lives for the process: scripts hold it without owning it.
std::shared_ptr<GRoot> Root() {
  // The aliasing constructor pairs an empty owner with the root's address: get() returns the root,
  // use_count() is 0, and dropping the pointer deletes nothing.
  return std::shared_ptr<GRoot>(std::shared_ptr<void>(), &GRoot::inst());
}

void RegisterObjects(lua_State* L) {
  // The function is captured by value, so the callback holds its own reference to it. It is called
  // without arguments: a script that needs the sender has to capture it in its closure.
  lua::ClassBinder<EventListener>(L, "Engine.UI", "EventListener")
      .Method("Add", [](EventListener& e, lua::Function fn) { e.Add([fn] { fn.Call(); }); })
      .Method("Set", [](EventListener& e, lua::Function fn) { e.Set([fn] { fn.Call(); }); })
      .Method("Clear", [](EventListener& e) { e.Clear(); })
      .Property("isEmpty", [](const EventListener& e) { return e.IsEmpty(); });

  // Position and size are set in pairs, so writing one value passes the other's present one: for
  // an object at (10, 20), `x = 5` becomes SetXY(5, 20), and `height = 40` on a 100 by 30 object
  // becomes SetSize(100, 40).
  lua::ClassBinder<GObject>(L, "Engine.UI", "GObject")
      .DynamicBase<GObject>()
      .Property(
          "name", [](const GObject& o) { return o.name(); },
          [](GObject& o, std::string name) { o.SetName(name); })
      .Property(
          "visible", [](const GObject& o) { return o.visible(); },
          [](GObject& o, bool v) { o.SetVisible(v); })
      .Property(
          "x", [](const GObject& o) { return o.x(); }, [](GObject& o, float x) { o.SetXY(x, o.y()); })
      .Property(
          "y", [](const GObject& o) { return o.y(); }, [](GObject& o, float y) { o.SetXY(o.x(), y); })
      .Property(
          "width", [](const GObject& o) { return o.width(); },
          [](GObject& o, float w) { o.SetSize(w, o.height()); })
      .Property(
          "height", [](const GObject& o) { return o.height(); },
          [](GObject& o, float h) { o.SetSize(o.width(), h); })
      .Property(
          "sortingOrder", [](const GObject& o) { return o.sortingOrder(); },
          [](GObject& o, int order) { o.SetSortingOrder(order); })
      .Property("isDisposed", [](const GObject& o) { return o.isDisposed(); })
      .Method("SetXY", [](GObject& o, float x, float y) { o.SetXY(x, y); })
      .Method("SetSize", [](GObject& o, float w, float h) { o.SetSize(w, h); })
      .Method("Dispose", [](GObject& o) { o.Dispose(); })
      .Method("OnExtendClose", [](GObject& o) { o.OnExtendClose(); });

  // SetLuaPeer attaches a table through the same function that FUIUtils::SetExtension uses, so a
  // component made without an extension can get a peer too.
  lua::ClassBinder<GComponent>(L, "Engine.UI", "GComponent")
      .Base<GObject>()
      .DynamicBase<GObject>()
      .Property("numChildren", [](const GComponent& c) { return c.numChildren(); })
      .Method("GetChildAt", [](const GComponent& c, int index) { return Pushed(c.GetChildAt(index)); })
      .Method("GetChild", [](const GComponent& c, std::string name) { return Pushed(c.GetChild(name)); })
      .Method("SetLuaPeer", [](GComponent& c, lua::Table peer) { SetLuaPeer(c, std::move(peer)); });

  // contentPane is read as Dynamic<GObject> but written as a GComponent pointer, so what a script
  // assigns has to be a component.
  lua::ClassBinder<Window>(L, "Engine.UI", "Window")
      .Base<GComponent>()
      .DynamicBase<GObject>()
      .Method("Show", [](Window& w) { w.Show(); })
      .Method("Hide", [](Window& w) { w.Hide(); })
      .Property("isShowing", [](const Window& w) { return w.isShowing(); })
      .Property(
          "contentPane", [](const Window& w) { return Pushed(w.contentPane()); },
          [](Window& w, std::shared_ptr<GComponent> pane) { w.SetContentPane(std::move(pane)); });

  lua::ClassBinder<GRoot>(L, "Engine.UI", "GRoot")
      .Base<GComponent>()
      .DynamicBase<GObject>()
      .StaticProperty("inst", [] { return Root(); })
      .Method("PrintAllChildInfo", [](GRoot& r) { r.PrintAllChildInfo(); });

  lua::ClassBinder<GButton>(L, "Engine.UI", "GButton")
      .Base<GComponent>()
      .DynamicBase<GObject>()
      .Property(
          "title", [](const GButton& b) { return b.title(); },
          [](GButton& b, std::string t) { b.SetTitle(t); })
      .Property("onClick",
                [](const GButton& b) {
                  // A view of the button's list that keeps the button alive.
                  auto owner = std::const_pointer_cast<GObject>(b.shared_from_this());
                  // The pointer addresses onClick, a member of the button, but shares ownership of
                  // the whole button, so a script may keep the listener after dropping the button.
                  // The const_cast is needed because this getter receives a const button while
                  // Add, Set and Clear modify the listener.
                  return std::shared_ptr<EventListener>(owner, &const_cast<GButton&>(b).onClick);
                })
      .Method("Click", [](GButton& b) { return b.Click(); });

  lua::ClassBinder<GTextField>(L, "Engine.UI", "GTextField")
      .Base<GObject>()
      .DynamicBase<GObject>()
      .Property(
          "text", [](const GTextField& t) { return t.text(); },
          [](GTextField& t, std::string text) { t.SetText(text); });

  // Reading emojies gives a live view of the field's table. After `field.emojies = mgr:GetEmoji()`
  // the field works with the table EmojiMgr fills, so later additions and ClearAll reach it.
  lua::ClassBinder<platform::GRichTextField>(L, "Engine.UI", "GRichTextField")
      .Base<GTextField>()
      .DynamicBase<GObject>()
      .Property(
          "emojies",
          [](const platform::GRichTextField& r) { return EmojiView::Of(r.emojies(), kEmojiesName); },
          [](platform::GRichTextField& r, lua_State* S, lua::Ref table) {
            r.SetEmojies(EmojiTableOf(S, table));
          });
  // selectionStart and selectionLength have no setters; a script changes them together through
  // SetSelection.
  lua::ClassBinder<platform::GTextInput>(L, "Engine.UI", "GTextInput")
      .Base<GTextField>()
      .DynamicBase<GObject>()
      .Property(
          "caretPosition", [](const platform::GTextInput& t) { return t.caretPosition(); },
          [](platform::GTextInput& t, int position) { t.SetCaretPosition(position); })
      .Property("selectionStart", [](const platform::GTextInput& t) { return t.selectionStart(); })
      .Property("selectionLength", [](const platform::GTextInput& t) { return t.selectionLength(); })
      .Method("SetSelection",
              [](platform::GTextInput& t, int start, int length) { t.SetSelection(start, length); })
      .Method("ReplaceSelection",
              [](platform::GTextInput& t, std::string value) { t.ReplaceSelection(value); });

  lua::ClassBinder<GLoader>(L, "Engine.UI", "GLoader")
      .Base<GObject>()
      .DynamicBase<GObject>()
      .Property(
          "url", [](const GLoader& l) { return l.url(); }, [](GLoader& l, std::string url) { l.SetUrl(url); })
      .Property("texture", [](const GLoader& l) { return l.texture(); });

  // Bound with void because scripts get no Stage object, just this static flag.
  lua::ClassBinder<void>(L, "Engine.UI", "Stage")
      .StaticProperty(
          "IsRestart", [] { return platform::Stage::IsRestart(); },
          [](bool restarting) { platform::Stage::SetIsRestart(restarting); });
}

// A Lua array's values, as they are (identity kept).
std::vector<lua::Ref> ArrayValues(const lua::Table& args) {
  std::vector<lua::Ref> values;
  const std::size_t count = args.Length();
  values.reserve(count);
  // Lua counts from 1: for {a, b} count is 2, and slots 1 and 2 become entries 0 and 1. An entry
  // is pushed for each counted slot, so a nil between two values keeps its place and later
  // arguments do not shift.
  for (std::size_t i = 1; i <= count; ++i) values.push_back(args.RawGet(static_cast<lua_Integer>(i)));
  return values;
}

void RegisterLoader(lua_State* L) {
  lua::ClassBinder<platform::NTexture>(L, "Engine.UI", "NTexture")
      .Property("nativeTexture", [](const platform::NTexture& t) { return t.nativeTexture(); })
      .Property("disposed", [](const platform::NTexture& t) { return t.disposed(); });
  // The functions are static, so scripts call them on the class and need no loader. _luaTable and
  // _texLoader are replaced as a whole, while the accessors of cached and callbacks return
  // references, so scripts work on the C++ containers themselves. Lists read from callbacks leave
  // out expired loaders.
  lua::ClassBinder<CustomGLoader>(L, "Zentharo", "CustomGLoader")
      .Base<GLoader>()
      .DynamicBase<GObject>()
      .Static("GetTexture2D", [](std::string url) { CustomGLoader::GetTexture2D(url); })
      .Static("OnGetTexutre2D",
              [](std::string url, std::shared_ptr<platform::Texture2D> tex) {
                CustomGLoader::OnGetTexutre2D(url, std::move(tex));
              })
      .Static("DisposeTextureByName", [](std::string url) { CustomGLoader::DisposeTextureByName(url); })
      .Static("DisposeTexture",
              [](std::shared_ptr<platform::NTexture> textrue) { CustomGLoader::DisposeTexture(textrue); })
      .Static("DisposeTextureByBundleName",
              [](std::string bundleName) { CustomGLoader::DisposeTextureByBundleName(bundleName); })
      .Static("DisposeLuaTable", [] { CustomGLoader::DisposeLuaTable(); })
      .StaticProperty("_luaTable", &CustomGLoader::luaTable, &CustomGLoader::SetLuaTable)
      .StaticProperty("_texLoader", &CustomGLoader::texLoader, &CustomGLoader::SetTexLoader)
      .StaticContainer("cached", []() -> CustomGLoader::Cached& { return CustomGLoader::cached(); })
      .StaticContainer("callbacks", []() -> CustomGLoader::Callbacks& { return CustomGLoader::callbacks(); });
}

void RegisterEmoji(lua_State* L) {
  // GetEmojiByResName, EmojiTo16String and TextInputAddEmoji are static in C++ but bound with an
  // unused EmojiMgr receiver, so a script calls them with a colon like the others:
  // mgr:EmojiTo16String(text). Without that parameter the manager itself would arrive as the first
  // argument.
  lua::ClassBinder<EmojiMgr>(L, "Msg", "EmojiMgr")
      // A singleton for the process: scripts hold it without owning it.
      .Static("getInstance",
              [] { return std::shared_ptr<EmojiMgr>(std::shared_ptr<void>(), &EmojiMgr::getInstance()); })
      .Method("GetEmoji", [](EmojiMgr& m) { return EmojiView::Of(m.GetEmoji(), "EmojiMgr.emoji"); })
      .Method("AddEmoji", [](EmojiMgr& m, std::uint32_t key, std::string pkgName,
                             std::string resName) { m.AddEmoji(key, pkgName, resName); })
      .Method("GetEmojiByResName",
              [](const EmojiMgr&, std::string resName) { return EmojiMgr::GetEmojiByResName(resName); })
      .Method("EmojiTo16String",
              [](const EmojiMgr&, std::string emoji) { return EmojiMgr::EmojiTo16String(emoji); })
      .Method("TextInputAddEmoji", [](const EmojiMgr&, platform::GTextInput& input,
                                      std::string resName) { EmojiMgr::TextInputAddEmoji(input, resName); })
      .Method("ClearAll", [](EmojiMgr& m) { m.ClearAll(); });
}

void RegisterFramework(lua_State* L) {
  // SetArgs takes a single Lua array and unpacks it: w:SetArgs({1, 2}) makes the opening hooks
  // receive the table, 1 and 2. _luaTable crosses as an optional, so nil stands for no table in
  // both directions.
  lua::ClassBinder<FUIController>(L, "Zentharo", "FUIController")
      .Base<Window>()
      .DynamicBase<GObject>()
      .Static("New", &FUIController::New)
      .Method("SetArgs", [](FUIController& w, lua::Table args) { w.SetArgs(ArrayValues(args)); })
      .Method("Dispose", [](FUIController& w) { w.Dispose(); })
      .Property(
          "_luaTable", [](const FUIController& w) { return w.luaTable(); },
          [](FUIController& w, std::optional<lua::Table> t) { w.SetLuaTable(std::move(t)); })
      .Property("key", &FUIController::key)
      .Property("uiType", &FUIController::uiType);

  // The collected errors cross as the list itself: Count, Get(index from 0), Clear().
  lua::ClassBinder<ErrorList>(L, "Zentharo", "FUIErrorList")
      .Property("Count", &ErrorList::Count)
      .Method("Get", [](const ErrorList& list, std::size_t index) { return list.At(index); })
      .Method("Clear", &ErrorList::Clear);

  lua::ClassBinder<void>(L, "Zentharo", "FUIUtils")
      .Static("SetExtension",
              [](lua_State* S, std::string url, lua::Ref baseType, lua::Table table) {
                // S is the state handed in for this call; the L of the registration is not
                // captured. The table is moved because the extension keeps it, while baseType is
                // just inspected.
                FUIUtils::SetExtension(S, std::move(url), baseType, std::move(table));
              })
      .Static("ReplaceFont", &FUIUtils::ReplaceFont)
      .Static("StartLogConsole", &FUIUtils::StartLogConsole)
      .StaticProperty("linkList", [] { return FUIUtils::linkList(); })
      .Static("GetConsole", [] { return FUIUtils::GetConsole(); })
      .Static("GetConsoleString", &FUIUtils::GetConsoleString)
      .Static("QuitGame", &FUIUtils::QuitGame)
      .Static("QuitApplication", &FUIUtils::QuitApplication);
}

}  // namespace

void RegisterUiBindings(lua_State* L) {
  // Toolkit classes come first: FUIController names Window as its base, CustomGLoader names
  // GLoader, and TextInputAddEmoji takes a GTextInput. Within RegisterObjects, too, a base
  // precedes the classes derived from it; keep a new class after its base.
  RegisterObjects(L);
  RegisterFramework(L);
  RegisterEmoji(L);
  RegisterLoader(L);
}

}  // namespace zt::ui
