/*
 * Loads external images for UI loaders through a Lua function and keeps the resulting texture
 * wrappers by URL. LoadExternal answers from the cache or queues the loader and asks Lua;
 * OnGetTexutre2D later caches the texture and serves the queue. The cache, the queues and the Lua
 * handles are static and shared by all loaders, with no locking here. The Dispose functions take
 * wrappers out of the cache before unloading them.
 */
#include "ui/custom_gloader.hpp"

#include <stdexcept>

#include "lua/lua_module.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/ui/ui_object_factory.hpp"

namespace zt::ui {
namespace {

constexpr const char* kModule = "HotUpdate/DynamicRes/DynamicRes";
constexpr const char* kFunction = "LuaGetTexture2D";

struct LuaSide {
  lua::Table table;
  lua::Function texLoader;
};

// Both handles stay nil until GetTexture2D or a setter fills them.
LuaSide& Lua() {
  static LuaSide side;
  return side;
}

void Unload(const std::shared_ptr<platform::NTexture>& texture) {
  if (!texture) return;
  // Chosen before Dispose, since a method set afterwards would come too late for it.
  texture->destroyMethod = platform::DestroyMethod::Unload;
  texture->Dispose();
}

}  // namespace

CustomGLoader::Callbacks& CustomGLoader::callbacks() {
  static Callbacks waiting;
  return waiting;
}

CustomGLoader::Cached& CustomGLoader::cached() {
  static Cached textures;
  return textures;
}

std::optional<lua::Table> CustomGLoader::luaTable() {
  if (Lua().table.IsNil()) return std::nullopt;
  return Lua().table;
}

// nullopt stores a nil handle, which makes the next request import the module again.
void CustomGLoader::SetLuaTable(std::optional<lua::Table> table) {
  Lua().table = table ? std::move(*table) : lua::Table();
}

std::optional<lua::Function> CustomGLoader::texLoader() {
  if (Lua().texLoader.IsNil()) return std::nullopt;
  return Lua().texLoader;
}

void CustomGLoader::SetTexLoader(std::optional<lua::Function> function) {
  Lua().texLoader = function ? std::move(*function) : lua::Function();
}

void CustomGLoader::Install() {
  platform::UIObjectFactory::SetLoaderExtension<CustomGLoader>();
}

void CustomGLoader::LoadExternal() {
  // The literal text "null" counts as no image: the loader is told neither success nor failure.
  if (url() == "null") {
    platform::Console().Log("url is null");
    return;
  }
  // A hit is answered inside this call, without Lua.
  if (auto it = cached().find(url()); it != cached().end()) {
    onExternalLoadSuccess(it->second);
    return;
  }
  auto self = std::static_pointer_cast<CustomGLoader>(shared_from_this());
  // Queued before the request, so that an answer given during the Lua call already finds this
  // loader. Two loaders of one URL ask twice: the first answer serves both, and the second finds
  // no queue and is ignored.
  callbacks()[url()].push_back(self);
  platform::Console().Log("CustomGLoader========" + url());
  GetTexture2D(url());
}

void CustomGLoader::GetTexture2D(const std::string& url) {
  LuaSide& lua = Lua();
  if (lua.table.IsNil()) {
    // A function left from an earlier binding must not be paired with a newly imported module.
    lua.texLoader.Reset();
    lua::Ref module;
    try {
      module = lua::LuaModule::Instance().Import(kModule);
    } catch (const std::exception& error) {
      throw std::runtime_error(std::string(kModule) + " cannot be imported: " + error.what());
    }
    if (module.Type() == LUA_TTABLE) {
      lua.table = lua::Table(std::move(module));
      lua::Ref function = lua.table.Get(kFunction);
      if (function.Type() == LUA_TFUNCTION) lua.texLoader = lua::Function(std::move(function));
    }
  }
  // A module that is not a table leaves nothing bound, so the next request imports again. A table
  // without the function stays bound, and later requests fail at the next check without a new
  // import.
  if (lua.table.IsNil()) throw std::runtime_error(std::string(kModule) + " is not a table");
  if (lua.texLoader.IsNil()) throw std::runtime_error(std::string(kModule) + " has no function " + kFunction);
  lua.texLoader.Call(url);
}

void CustomGLoader::OnGetTexutre2D(const std::string& url, std::shared_ptr<platform::Texture2D> tex) {
  auto entry = callbacks().find(url);
  if (entry == callbacks().end()) return;
  // The queue is moved out and erased before anyone is served, so a request made meanwhile starts
  // a new queue instead of changing the one being walked.
  const std::vector<std::weak_ptr<CustomGLoader>> waiting = std::move(entry->second);
  callbacks().erase(entry);
  const bool answered = tex != nullptr;
  // A wrapper already cached for this URL is kept, and the waiting loaders get that one.
  if (answered && !cached().contains(url))
    cached()[url] = std::make_shared<platform::NTexture>(std::move(tex));
  for (const auto& weak : waiting) {
    std::shared_ptr<CustomGLoader> loader = weak.lock();
    // A loader that asked for "a" and has since switched to "b" must not be given the picture of
    // "a".
    if (!loader || loader->isDisposed() || loader->url() != url) continue;
    if (answered)
      loader->onExternalLoadSuccess(cached().at(url));
    else
      loader->onExternalLoadFailed();
  }
}

void CustomGLoader::DisposeTextureByName(const std::string& url) {
  auto it = cached().find(url);
  if (it == cached().end()) return;
  // Moved out first, because erasing the entry would otherwise drop the cache's reference before
  // Unload runs.
  std::shared_ptr<platform::NTexture> texture = std::move(it->second);
  cached().erase(it);
  Unload(texture);
}

void CustomGLoader::DisposeTexture(const std::shared_ptr<platform::NTexture>& textrue) {
  // A disposed wrapper left in the cache would be handed to every later loader of its URL.
  std::erase_if(cached(), [&](const auto& entry) { return entry.second == textrue; });
  Unload(textrue);
}

// Matches a substring anywhere in the URL: "icon" takes out both "ui/icon/a" and "bigicons/b". The
// wrappers are collected first and unloaded once the cache has been walked.
void CustomGLoader::DisposeTextureByBundleName(const std::string& bundleName) {
  std::vector<std::shared_ptr<platform::NTexture>> released;
  std::erase_if(cached(), [&](const auto& entry) {
    if (entry.first.find(bundleName) == std::string::npos) return false;
    released.push_back(entry.second);
    return true;
  });
  for (const auto& texture : released) Unload(texture);
}

void CustomGLoader::DisposeLuaTable() {
  platform::Trace().Record("ui", "CustomGLoader.DisposeLuaTable");
  // Swapping empties the shared cache at once, so no lookup can find a wrapper that is being
  // unloaded.
  Cached released;
  released.swap(cached());
  for (const auto& [url, texture] : released) Unload(texture);
  // A loader waiting at the teardown waits for nothing.
  callbacks().clear();
  // With the table nil again, a request after the teardown imports the module afresh.
  Lua().table.Reset();
  Lua().texLoader.Reset();
}

}  // namespace zt::ui
