// Script bindings of the resource layer. Rules where Lua differs from the C++ signatures:
//   - KResourceModule.GetResourceFullPath(filename) returns the full path or "";
//     GetResourceFullPath(url, withFileProtocol, containDocFiles) returns the lookup result and
//     the full path (nil when Invalid): the out-parameter is the second result.
//   - TryGetDocumentResourceUrl / TryGetInAppStreamingUrl(url, withFileProtocol) return the
//     answer and the new url; ResMgr.GetBundleNameAndHash(name) returns the plain name and the hash.
//   - KResourceModule.Instance(flag) builds the roots and returns nothing.
//   - Byte arrays are Lua strings; LoadFileBytes gives nil when the file is nowhere.
#include "resources/lua_bindings.hpp"

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "lua/kit.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

using lua::Ref;
using Module = KResourceModule;

// Picks the form by the number of arguments, not by their types. With one argument the answer is a
// single string; with two or more it is the lookup result followed by the path. For example
// ("a.txt") gives one value, while ("a.txt", false) gives a type and a path or nil. A plain C
// function is used because the number of results differs between the two forms; lua::Boundary
// wraps it where it is bound.
int GetResourceFullPathBody(lua_State* L) {
  auto url = lua::Stack<std::string>::Get(L, 1);
  // lua_gettop counts an explicit nil, so (url, nil) has two arguments and takes the longer form
  // below.
  if (lua_gettop(L) <= 1) {
    lua::Stack<std::string>::Push(L, Module::GetResourceFullPath(url));
    return 1;
  }
  bool withFileProtocol = lua::Stack<bool>::Get(L, 2);
  // The third argument is optional: absent or nil both mean false. The count has to be tested as
  // well, because lua_isnil answers false for an index above the top of the stack, and Get would
  // then read an argument that was not passed.
  bool containDocFiles = lua_gettop(L) >= 3 && !lua_isnil(L, 3) ? lua::Stack<bool>::Get(L, 3) : false;
  std::optional<std::string> fullPath;
  auto type = Module::GetResourceFullPath(url, withFileProtocol, fullPath, containDocFiles);
  lua::Stack<GetResourceFullPathType>::Push(L, type);
  // Pushed even when the lookup left it unset, so the longer form has two results in every case
  // and the returned 2 matches the number of pushes.
  lua::Stack<std::optional<std::string>>::Push(L, fullPath);
  return 2;
}

// Takes the setting by value and moves it into an object of its own, which the script value then
// shares. A script that assigns Dir or Strategy on the result changes that object and not the
// packing rules it was taken from.
std::shared_ptr<BundleSetting> Shared(BundleSetting setting) {
  return std::make_shared<BundleSetting>(std::move(setting));
}

// The class is bound over void because scripts get no instance of it: every member is reached
// through the class name. The path properties call their accessor on each read, and since the
// lambdas declare no reference return type, the script receives a copy of the string as it stands
// at that moment. UseDocFiles is bound by address instead, so it is the same flag that the C++
// lookups consult.
void RegisterKResourceModule(lua_State* L) {
  lua::ClassBinder<void>(L, "Zentharo", "KResourceModule")
      .Static("Instance", [](bool simulate) { Module::Instance(simulate); })
      .StaticProperty("UseDocFiles", &Module::UseDocFiles)
      .StaticProperty(
          "DocumentPathWithProtocol", [] { return Module::DocumentPathWithProtocol(); },
          [](std::string value) { Module::SetDocumentPathWithProtocol(std::move(value)); })
      .StaticProperty("DocumentPath", [] { return Module::DocumentPath(); })
      .StaticProperty("ProductPath", [] { return Module::ProductPath(); })
      .StaticProperty("ProductPathWithProtocol", [] { return Module::ProductPathWithProtocol(); })
      .StaticProperty("ApplicationPath", [] { return Module::ApplicationPath(); })
      .StaticProperty("BundlesPathRelative", [] { return Module::BundlesPathRelative(); })
      .StaticProperty("BuildPlatformName", [] { return Module::BuildPlatformName(); })
      .StaticProperty("EditorProductFullPath", [] { return Module::EditorProductFullPath(); })
      .StaticProperty("EditorToolsFullPath", [] { return Module::EditorToolsFullPath(); })
      .Constant("BundlesDirName", std::string(Module::BundlesDirName))
      .Constant("BundlesBuildRelPath", std::string(Module::BundlesBuildRelPath))
      .Constant("ProductRelPath", std::string(Module::ProductRelPath))
      .Constant("ToolsPath", std::string(Module::ToolsPath))
      .Constant("PlatformName_Android", std::string(Module::PlatformName_Android))
      .Constant("PlatformName_iOS", std::string(Module::PlatformName_iOS))
      .Constant("PlatformName_Windows", std::string(Module::PlatformName_Windows))
      .Constant("PlatformName_Mac", std::string(Module::PlatformName_Mac))
      .Constant("GetResourceFullPath", &lua::Boundary<&GetResourceFullPathBody>)
      .Static("TryGetDocumentResourceUrl",
              [](const std::string& url, bool withFileProtocol) {
                // Receives the out-parameter. The tuple below copies it, so nothing refers to this
                // local once the lambda has returned.
                std::string newUrl;
                bool found = Module::TryGetDocumentResourceUrl(url, withFileProtocol, newUrl);
                // The string is returned whatever the answer is, so a script has to test the first
                // result. Here a miss does not show as nil, unlike the path from the long form of
                // GetResourceFullPath.
                return std::tuple{found, newUrl};
              })
      .Static("TryGetInAppStreamingUrl",
              [](const std::string& url, bool withFileProtocol) {
                std::string newUrl;
                bool found = Module::TryGetInAppStreamingUrl(url, withFileProtocol, newUrl);
                // The same pair as for documents: first the answer, then the url, which means
                // something only when the answer is true.
                return std::tuple{found, newUrl};
              })
      .Static("IsStreamingAssetsExists", &Module::IsStreamingAssetsExists)
      .Static("LoadSyncFromStreamingAssets", &Module::LoadSyncFromStreamingAssets)
      .Static("ReadAllBytes", &Module::ReadAllBytes)
      .Static("GetAppDataPath", &Module::GetAppDataPath)
      .Static("GetFileProtocol", &Module::GetFileProtocol)
      .Static("GetBuildPlatformName", &Module::GetBuildPlatformName)
      .Static("GetIsSimulateHotUpdate", &Module::GetIsSimulateHotUpdate);
  // The enumeration is nested in the class bound above, so scripts write
  // KResourceModule.GetResourceFullPathType.InApp. These are the values that
  // GetResourceFullPathBody pushes as its first result; a new enumerator has to be added here too
  // before scripts can name it.
  lua::EnumBinder(L, "Zentharo.KResourceModule", "GetResourceFullPathType")
      .Value("Invalid", GetResourceFullPathType::Invalid)
      .Value("InApp", GetResourceFullPathType::InApp)
      .Value("InDocument", GetResourceFullPathType::InDocument);
}

// Binds the value types that ResMgr members accept or return, so that they have their script
// classes by the time a script can call those members.
void RegisterBundleTypes(lua_State* L) {
  lua::EnumBinder(L, "Zentharo", "BundlePackStrategy")
      .Value("LastDir", BundlePackStrategy::LastDir)
      .Value("SubDirOrFile", BundlePackStrategy::SubDirOrFile)
      .Value("SingleFile", BundlePackStrategy::SingleFile);
  // Has a constructor and properties on the data members, so a script can build a setting from
  // nothing and fill it, as well as read one returned by GetBundlePackStrategy.
  lua::ClassBinder<BundleSetting>(L, "Zentharo", "BundleSetting")
      .Constructor<>()
      .Property("Dir", &BundleSetting::Dir)
      .Property("Ignores", &BundleSetting::Ignores)
      .Property("Strategy", &BundleSetting::Strategy)
      .Property("SingleNameStrip", &BundleSetting::SingleNameStrip)
      .Property("UsedMD5Name", &BundleSetting::UsedMD5Name);
  // No constructor is bound: scripts obtain bundles from ResMgr. Unload here calls the platform
  // object directly and not ResMgr.ReleaseBundle or UnloadBundle, so code that shares a bundle
  // through reference counts should go through ResMgr.
  lua::ClassBinder<platform::AssetBundle>(L, "UnityEngine", "AssetBundle")
      .Property("name", [](const platform::AssetBundle& b) { return b.Name(); })
      .Property("isAlive", [](const platform::AssetBundle& b) { return b.Alive(); })
      .Method("GetAllAssetNames", &platform::AssetBundle::GetAllAssetNames)
      .Method("Contains",
              [](const platform::AssetBundle& b, std::string_view name) { return b.Contains(name); })
      .Method("Unload", &platform::AssetBundle::Unload);
}

// Binds the first part of Zentharo.ResMgr: packing names, manifest, versions and plain files. The
// loading and image functions open the same class name again and add their members to it.
void RegisterResMgr(lua_State* L) {
  lua::ClassBinder<ResMgr>(L, "Zentharo", "ResMgr")
      .StaticProperty(
          "Instance", [] { return ResMgr::Instance(); },
          [](std::shared_ptr<ResMgr> instance) { ResMgr::SetInstance(std::move(instance)); })
      .Constant("StageFileName", std::string(ResMgr::StageFileName))
      .Constant("VersionFileName", std::string(ResMgr::VersionFileName))
      // packing rules and names
      .Static("GetConfBundle", &ResMgr::GetConfBundle)
      .Static("GetBundlePackStrategy",
              [](std::string_view relPath) { return Shared(ResMgr::GetBundlePackStrategy(relPath)); })
      .Method("GetBundleName",
              [](const ResMgr& self, std::string_view path) { return self.GetBundleName(path); })
      .Static("GetAssetName",
              [](std::optional<std::string> path) -> std::optional<std::string> {
                // nil in gives nil out instead of an argument error. An empty string is not nil
                // and does go through GetAssetName.
                if (!path) return std::nullopt;
                return ResMgr::GetAssetName(*path);
              })
      .Method("pathToAbName",
              [](const ResMgr& self, std::optional<std::string> path) -> std::optional<std::string> {
                // The same nil rule as GetAssetName, but called on an instance. The test has to
                // come before the dereference, which is undefined for an empty optional.
                if (!path) return std::nullopt;
                return self.pathToAbName(*path);
              })
      // manifest and file search strategy
      .Static("SetFileSearchStrategy", &ResMgr::SetFileSearchStrategy)
      .Static("PreloadManifest", &ResMgr::PreloadManifest)
      .Static("GetBundleNameAndHash",
              [](std::string_view name) {
                std::string hash;
                // The call has to finish before the tuple is built, because it fills hash and the
                // tuple copies hash as it is then.
                std::string plain = ResMgr::GetBundleNameAndHash(name, hash);
                return std::tuple{plain, hash};
              })
      .Static("GetHashBundleName", [](std::string_view name) { return ResMgr::GetHashBundleName(name); })
      .Static("LoadBundleFromFile",
              [](std::string_view relPath, bool containDocFiles) {
                return ResMgr::LoadBundleFromFile(relPath, containDocFiles);
              })
      .Static("GetLocalVersion", &ResMgr::GetLocalVersion)
      .Static("GetLocalStage", &ResMgr::GetLocalStage)
      .Static("GetPackageVersion", &ResMgr::GetPackageVersion)
      .Static("GetPackageStage", &ResMgr::GetPackageStage)
      .Static("IsBiggerThan",
              [](std::string_view a, std::string_view b) { return ResMgr::IsBiggerThan(a, b); })
      // plain files
      .Static("IsReadDirect", &ResMgr::IsReadDirect)
      .Static("LoadFileBytes",
              [](std::string_view relPath, bool containDocFiles) {
                // A missing file is an ordinary nil result here, whereas
                // KResourceModule.ReadAllBytes raises an error for one. Scripts that only probe
                // for a file should use this one.
                return ResMgr::LoadFileBytes(relPath, containDocFiles);
              })
      .Static("LoadInAppFileBytes",
              [](std::string_view relPath) { return ResMgr::LoadInAppFileBytes(relPath); });
}

}  // namespace

// Registers the whole layer in one Lua state. The three ResMgr steps add to one class, and their
// order matters where they share asset classes.
void RegisterResourcesBindings(lua_State* L) {
  RegisterKResourceModule(L);
  RegisterBundleTypes(L);
  RegisterResMgr(L);
  // Has to run before the image bindings. It binds the base class, width and height of
  // Engine.Texture2D only when that class is not registered yet; if the image bindings had created
  // the class first, those members would be skipped.
  RegisterResMgrLoadingBindings(L);
  RegisterResMgrImageBindings(L);
  RegisterObjectManagerBindings(L);
}

}  // namespace zt::resources
