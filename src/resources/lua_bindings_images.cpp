// Script bindings of ResMgr's sprites-and-images side: downloaded images, image files, the screen
// capture and the file search. Rules where Lua differs from the C++ signatures:
//   - DownloadImage and ScreenShootToTex2d return an unstarted Engine.Routine for
//     component:StartCoroutine(r).
//   - ResMgr.urlTextureList is nil before the first download, then a live map of
//     Engine.UI.NTexture by key; assigning nil or a table replaces it.
//   - ResMgr.avatarFile is nil before the first GetTexture2DByFullPath, then a read-only live map
//     of Engine.Texture2D by full path.
//   - GetLinkMultiplePath returns the path or nil.
//   - Engine.Texture2D.New(width, height, format, mipChain) (format RGBA32 and mipChain true when
//     nil); tex:ReadPixels(rect, x, y) reads the screen, tex:LoadImage(bytes) decodes a PNG or
//     JPEG and answers whether it could.
#include <memory>
#include <optional>
#include <string>

#include "lua/kit.hpp"
#include "lua/script_routine.hpp"
#include "lua/value_types.hpp"
#include "resources/lua_bindings.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

using Self = ResMgr;
using platform::NTexture;

std::shared_ptr<lua::ScriptRoutine> Unstarted(platform::Routine routine) {
  return std::make_shared<lua::ScriptRoutine>(std::move(routine));
}

// The toolkit's texture, when the UI layer has not registered it in this state.
void RegisterToolkitTexture(lua_State* L) {
  if (lua::detail::PushClassMetatable(L, lua::ClassKey<NTexture>())) {
    lua_pop(L, 1);
    return;
  }
  lua::ClassBinder<NTexture>(L, "Engine.UI", "NTexture").Property("nativeTexture", [](const NTexture& t) {
    return t.nativeTexture();
  });
}

}  // namespace

void RegisterResMgrImageBindings(lua_State* L) {
  RegisterToolkitTexture(L);
  lua::EnumBinder(L, "Engine", "TextureFormat")
      .Value("RGBA32", platform::TextureFormat::RGBA32)
      .Value("RGBAHalf", platform::TextureFormat::RGBAHalf)
      .Value("RGB24", platform::TextureFormat::RGB24);
  lua::ClassBinder<platform::Texture2D>(L, "Engine", "Texture2D")
      .Property("format", &platform::Texture2D::Format)
      .Property("mipChain", &platform::Texture2D::MipChain)
      .Method("GetRawTextureData", &platform::Texture2D::GetRawTextureData)
      .Static("New",
              [](int width, int height, std::optional<platform::TextureFormat> format,
                 std::optional<bool> mipChain) {
                return std::make_shared<platform::Texture2D>("", width, height,
                                                             format.value_or(platform::TextureFormat::RGBA32),
                                                             mipChain.value_or(true), false);
              })
      .Method("ReadPixels",
              [](platform::Texture2D& t, platform::SpriteRect source, int x, int y) {
                t.ReadPixels({source.x, source.y, source.width, source.height}, x, y);
              })
      .Method("Apply",
              [](platform::Texture2D& t, std::optional<bool> updateMipmaps,
                 std::optional<bool> makeNoLongerReadable) {
                t.Apply(updateMipmaps.value_or(true), makeNoLongerReadable.value_or(false));
              })
      .Method("LoadImage", [](platform::Texture2D& t, std::string_view bytes) { return t.LoadImage(bytes); });
  lua::ClassBinder<ResMgr>(L, "Zentharo", "ResMgr")
      .Method("DownloadImage",
              [](Self& self, std::string_view userId, std::string_view url) {
                return Unstarted(self.DownloadImage(userId, url));
              })
      .Method("GetImage", [](const Self& self, std::string_view key) { return self.GetImage(key); })
      .Method("GetTexture2DByFullPath",
              [](Self& self, std::string_view fullPath) { return self.GetTexture2DByFullPath(fullPath); })
      .Method("ScreenShootToTex2d", [](Self& self) { return Unstarted(self.ScreenShootToTex2d()); })
      .Method("GetScreenShot", [](const Self& self) { return self.GetScreenShot(); })
      .Property("temp", &ResMgr::temp)
      .Static("GetLinkMultiplePath",
              [](std::string_view dir, std::string_view resName) {
                return ResMgr::GetLinkMultiplePath(dir, resName);
              })
      .StaticProperty(
          "urlTextureList",
          []() -> std::optional<lua::Live<ResMgr::UrlTextures>> {
            if (!ResMgr::urlTextureList) return std::nullopt;
            return lua::Live<ResMgr::UrlTextures>::Of(*ResMgr::urlTextureList, "ResMgr.urlTextureList");
          },
          [](std::optional<ResMgr::UrlTextures> list) { ResMgr::urlTextureList = std::move(list); })
      .StaticProperty("avatarFile", []() -> std::optional<lua::Live<ResMgr::FileTextures>> {
        if (!ResMgr::avatarFile) return std::nullopt;
        return lua::Live<ResMgr::FileTextures>::ReadOnly(*ResMgr::avatarFile, "ResMgr.avatarFile");
      });
}

}  // namespace zt::resources
