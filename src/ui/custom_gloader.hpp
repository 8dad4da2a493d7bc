#pragma once
// The external-image loader: the loader class the game installs in the UI toolkit, so every
// loader created afterwards is one of these. An external URL is answered from a process-wide
// cache of texture wrappers, or asked of the Lua module "HotUpdate/DynamicRes/DynamicRes"
// ("LuaGetTexture2D"(url)), which answers later through OnGetTexutre2D(url, texture or nil).
// Waiting loaders are held weakly: one disposed or freed while it waits is skipped, as is one
// whose URL changed. Cached textures stay until scripts or the teardown release them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "platform/ui/g_loader.hpp"

namespace zt::ui {

class CustomGLoader : public platform::GLoader {
 public:
  static constexpr const char* kTypeName = "CustomGLoader";
  std::string TypeName() const override { return kTypeName; }

  using Callbacks = std::map<std::string, std::vector<std::weak_ptr<CustomGLoader>>>;
  using Cached = std::map<std::string, std::shared_ptr<platform::NTexture>>;
  // Loaders waiting for an answer, by URL in request order; textures delivered, by URL.
  static Callbacks& callbacks();
  static Cached& cached();

  // The module and its function as bound on first need (nullopt before, and after the
  // teardown); scripts may set either. A module set without its function makes requests raise.
  static std::optional<lua::Table> luaTable();
  static void SetLuaTable(std::optional<lua::Table> table);
  static std::optional<lua::Function> texLoader();
  static void SetTexLoader(std::optional<lua::Function> function);

  // Makes CustomGLoader the toolkit's loader class.
  static void Install();

  // Asks Lua for the texture of `url`, importing the module and binding its function on first
  // need; a missing module or function raises naming it.
  static void GetTexture2D(const std::string& url);
  // Lua's answer: serves every loader still waiting for `url` (failing them for a null texture)
  // and caches the texture; an answer nobody waits for is ignored.
  static void OnGetTexutre2D(const std::string& url, std::shared_ptr<platform::Texture2D> tex);
  // Each unloads the wrapper and drops its cache entry.
  static void DisposeTextureByName(const std::string& url);
  static void DisposeTexture(const std::shared_ptr<platform::NTexture>& textrue);
  // Every cached URL containing `bundleName`.
  static void DisposeTextureByBundleName(const std::string& bundleName);
  // The teardown: unloads every cached texture, empties the cache and the waiting lists, and
  // releases the module (recorded in the trace).
  static void DisposeLuaTable();

 protected:
  void LoadExternal() override;
  // Cached textures outlive the loaders that show them.
  void FreeExternal(const std::shared_ptr<platform::NTexture>& /*texture*/) override {}
};

}  // namespace zt::ui
