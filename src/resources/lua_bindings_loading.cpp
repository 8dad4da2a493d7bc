// Script bindings of bundle loading, reference records, typed assets, timed release, script
// sources, the protocol archive and the string table, added to Zentharo.ResMgr. Rules where
// Lua differs from the C++ signatures:
//   - Static members are called on the class (ResMgr.ReleaseBundle(name)), the others on the
//     instance (ResMgr.Instance:GetTexture2D(path)).
//   - LoadSpriteAtlas, LoadPrefab and LoadMaterial return an unstarted Engine.Routine for
//     component:StartCoroutine(r).
//   - ResMgr.Instance:Release(asset) takes an asset of any of the cached types.
//   - Records are live objects: ResMgr.GetRefInfo(name).RefCount reads and writes the real count;
//     RefInfo.Assets is a read-only live set {[record] = true} of Zentharo.ISAsset.
//   - Maps and lists are live views (src/lua/README.md): ResMgr.I18nList["i18n/x"] = xml fills the
//     C++ map; bundleRefs, bundleReleaseMap, bundleSelfReleaseMap and tempList are read-only views.
//     pbFile and GetPbFile() are byte strings or nil.
#include <optional>
#include <string>

#include "lua/kit.hpp"
#include "lua/script_routine.hpp"
#include "resources/loaded_s_assets.hpp"
#include "resources/lua_bindings.hpp"
#include "resources/res_mgr.hpp"

namespace zt::lua {

// The bundle records' views as read-only live maps.
template <class V>
struct LiveMap<resources::BundleRecordView<V>> {
  using C = resources::BundleRecordView<V>;
  using Key = std::string;
  using Value = V;
  // Looks a bundle up by name and returns a copy of the value, or nothing when the name has no
  // record. Copying keeps the script from holding a pointer into the view that a later change
  // could invalidate; a V that is itself a shared pointer still leads to the same record.
  static std::optional<Value> Find(const C& c, const Key& key) {
    const V* value = c.find(key);
    return value == nullptr ? std::nullopt : std::optional<Value>(*value);
  }
  // Asked of the view on each call, so the size follows bundles as they come and go. This adapter
  // has only lookup, size and key walk, with no operation to store or erase, which is what keeps
  // the map read-only.
  static std::size_t Size(const C& c) { return c.size(); }
  template <class F>
  static void ForEachKey(const C& c, F&& fn) {
    // Only the name is passed on; a value is fetched through Find when it is wanted. fn is
    // captured by reference, so ForEach must be finished with the callback before it returns.
    c.ForEach([&fn](const std::string& name, const V&) { fn(name); });
  }
};

}  // namespace zt::lua

namespace zt::resources {
namespace {

using lua::Ref;
using Self = ResMgr;

// Moves the coroutine into a shared wrapper, so the script value owns it. Calling LoadPrefab from
// a script therefore yields an object that still has to be given to StartCoroutine.
std::shared_ptr<lua::ScriptRoutine> Routine(platform::Routine routine) {
  return std::make_shared<lua::ScriptRoutine>(std::move(routine));
}

// Tells whether some layer has already bound T in this Lua state, and leaves the stack as it was.
template <class T>
bool IsRegistered(lua_State* L) {
  // A true answer leaves the metatable on the stack, hence the pop below; the false path has
  // nothing to remove.
  if (!lua::detail::PushClassMetatable(L, lua::ClassKey<T>())) return false;
  lua_pop(L, 1);
  return true;
}

// The asset classes the typed getters hand out, each registered once per state (another layer
// may have registered some of them already).
void RegisterAssetTypes(lua_State* L) {
  using platform::Asset;
  // Asset comes first because every class below names it as its base and takes name and isAlive
  // from it.
  if (!IsRegistered<Asset>(L))
    lua::ClassBinder<Asset>(L, "Engine", "Asset").Property("name", [](const Asset& a) { return a.Name(); });
  // Outside the test on purpose: a layer that bound Asset earlier may have bound it without
  // isAlive, so the property is added in both cases.
  lua::ClassBinder<Asset>(L, "Engine", "Asset").Property("isAlive", [](const Asset& a) { return a.Alive(); });
  // When the class exists already, the whole chain is skipped, base included, and the earlier
  // registration has to supply these members. The image bindings add their own Texture2D members
  // later, without width and height.
  if (!IsRegistered<platform::Texture2D>(L))
    lua::ClassBinder<platform::Texture2D>(L, "Engine", "Texture2D")
        .Base<Asset>()
        .Property("width", &platform::Texture2D::Width)
        .Property("height", &platform::Texture2D::Height);
  if (!IsRegistered<platform::Sprite>(L))
    lua::ClassBinder<platform::Sprite>(L, "Engine", "Sprite")
        .Base<Asset>()
        .Property("texture", [](const platform::Sprite& s) { return s.Texture(); });
  if (!IsRegistered<platform::Material>(L))
    lua::ClassBinder<platform::Material>(L, "Engine", "Material")
        .Base<Asset>()
        .Property("shader", [](const platform::Material& m) { return m.Data().shader; });
  // From here on the classes are bound without a test, so this function is where they get these
  // members. For binary content scripts should read bytes, which arrives as a Lua string and may
  // contain zero bytes.
  lua::ClassBinder<platform::TextAsset>(L, "Engine", "TextAsset")
      .Base<Asset>()
      .Property("text", [](const platform::TextAsset& t) { return t.Text(); })
      .Property("bytes", [](const platform::TextAsset& t) { return util::ToBytes(t.Bytes()); });
  // GetSprite asks the atlas object itself. It is not ResMgr's GetSprite(atlas, sprite), so this
  // binding counts no reference for the sprite it returns.
  lua::ClassBinder<platform::SpriteAtlas>(L, "Engine", "SpriteAtlas")
      .Base<Asset>()
      .Property("spriteCount", &platform::SpriteAtlas::SpriteCount)
      .Method("GetSprite",
              [](const platform::SpriteAtlas& a, std::string_view name) { return a.GetSprite(name); });
  lua::ClassBinder<platform::AudioClip>(L, "Engine", "AudioClip")
      .Base<Asset>()
      .Property("length", [](const platform::AudioClip& c) { return c.Data().length; })
      .Property("channels", [](const platform::AudioClip& c) { return c.Data().channels; })
      .Property("frequency", [](const platform::AudioClip& c) { return c.Data().frequency; });
  // This class and the next two add no members of their own. Scripts can read name and isAlive
  // from the base and pass the objects on, for instance to ResMgr's Release.
  lua::ClassBinder<platform::AnimationClip>(L, "Engine", "AnimationClip").Base<Asset>();
  lua::ClassBinder<platform::AnimatorController>(L, "Engine", "RuntimeAnimatorController").Base<Asset>();
  lua::ClassBinder<platform::ObjectTemplate>(L, "Engine", "ObjectTemplate").Base<Asset>();
  // The vertex count is cast because size() is unsigned, while Lua integers are signed.
  lua::ClassBinder<platform::Mesh>(L, "Engine", "Mesh")
      .Base<Asset>()
      .Property("vertexCount",
                [](const platform::Mesh& m) { return static_cast<std::int64_t>(m.Data().vertices.size()); });
  lua::ClassBinder<platform::TuningData>(L, "Engine", "TuningData")
      .Base<Asset>()
      .Property("bytes", [](const platform::TuningData& t) { return util::ToBytes(t.Data()); });
}

// Exposes the two levels of reference counting: ISAsset is the record of one cached asset, RefInfo
// the record of a bundle with the assets that hold it.
void RegisterRecords(lua_State* L) {
  // The properties are getters only, so a script cannot alter an asset's count through them. For
  // an SAsset, Del acts only if the cache still holds this very record, and it removes the entry
  // without giving the counted references back to the bundle; Release does both.
  lua::ClassBinder<ISAsset>(L, "Zentharo", "ISAsset")
      .Method("Del", &ISAsset::Del)
      .Property("RelPath", [](const ISAsset& a) { return a.Key(); })
      .Property("RefCount", [](const ISAsset& a) { return a.Count(); })
      .Property("BundlePath", [](const ISAsset& a) { return a.Bundle(); });
  // Bound to the data members, so a write reaches the real record. It merely stores the number:
  // setting RefCount to 0 runs no release code. Assets needs its explicit reference return type,
  // since a lambda without one would return a copy of the set and the script's view would not be
  // live.
  lua::ClassBinder<RefInfo>(L, "Zentharo.ResMgr", "RefInfo")
      .Constructor<>()
      .Property("RelPath", &RefInfo::RelPath)
      .Property("RefCount", &RefInfo::RefCount)
      .Property("UsedAt", &RefInfo::UsedAt)
      .Container(
          "Assets", [](const RefInfo& info) -> const auto& { return info.Assets; });
}

// Release(obj) for whichever of the cached types obj is.
template <class T>
std::optional<bool> ReleaseAs(Self& self, lua_State* L, const Ref& obj) {
  // There are three outcomes: no value means that obj is not a T and the next type should be
  // tried, false that it is a T whose count was 0 already, true that a reference was given back.
  // The object is pushed first because Stack::Get reads from a stack position.
  obj.Push(L);
  // Pops the pushed object on every way out, including an exception from Release, so trying
  // several types in a row does not pile up values on the stack.
  struct Pop {
    lua_State* L;
    ~Pop() { lua_pop(L, 1); }
  } pop{L};
  std::shared_ptr<T> asset;
  try {
    // The mismatch exception serves as the type test. Only this conversion stands inside the try
    // block, so errors raised by Release itself reach the script.
    asset = lua::Stack<std::shared_ptr<T>>::Get(L, -1);
  } catch (const lua::TypeMismatch&) {
    return std::nullopt;
  }
  // A null pointer counts as no match too, so a nil argument falls through all the types and ends
  // in ReleaseAny's error.
  if (!asset) return std::nullopt;
  return self.Release(asset);
}

// Takes the raw script value because the asset's type is known only at run time.
bool ReleaseAny(Self& self, lua_State* L, const Ref& obj) {
  // Tries the types in this order and stops at the first match. For a Sprite the first four answer
  // nothing and the fifth releases it. The condition tests whether there is an answer, not whether
  // it is true, so a false from a count of 0 is returned and does not lead on to the next type. A
  // newly cached type has to be added to this list, or scripts cannot release it through Release.
  for (auto release :
       {&ReleaseAs<platform::ObjectTemplate>, &ReleaseAs<platform::Texture2D>, &ReleaseAs<platform::Material>,
        &ReleaseAs<platform::SpriteAtlas>, &ReleaseAs<platform::Sprite>, &ReleaseAs<platform::TextAsset>,
        &ReleaseAs<platform::AudioClip>, &ReleaseAs<platform::AnimationClip>,
        &ReleaseAs<platform::AnimatorController>, &ReleaseAs<platform::Mesh>,
        &ReleaseAs<platform::TuningData>})
    if (auto released = release(self, L, obj)) return *released;
  // Reached only by values that are none of the listed types, such as a number or nil. An asset of
  // a listed type has already returned or raised its own error in the loop.
  throw lua::TypeMismatch("ResMgr.Release: a cached asset expected");
}

// The binder is passed by reference so that this function and the three after it extend one class.
// GetLoadedBundlesDic returns a copy, a snapshot that stays as it was when bundles change;
// bundleRefs is the live view of the records. RetainBundle counts on the bundle alone, not on the
// asset's own record, so a script that calls it should pair it with ReleaseBundle.
void RegisterLoading(lua::ClassBinder<ResMgr>& cls) {
  // The C++ member is static but bound as a method, hence the unused Self&: scripts call it with a
  // colon on ResMgr.Instance.
  cls.Method("LoadBundleSync", [](Self&, std::string_view relPath,
                                  bool isDep) { return ResMgr::LoadBundleSync(relPath, isDep); })
      .Static("RetainBundle", [](std::string_view relPath,
                                 std::shared_ptr<ISAsset> asset) { ResMgr::RetainBundle(relPath, asset); })
      .Static("ReleaseBundle", [](std::string_view relPath) { ResMgr::ReleaseBundle(relPath); })
      .Static("UnloadBundle", [](std::string_view relPath) { ResMgr::UnloadBundle(relPath); })
      .Method("UnloadBundleByName", [](Self& self, std::string_view name) { self.UnloadBundleByName(name); })
      .Static("UnloadBundleSelf", [](std::string_view relPath) { ResMgr::UnloadBundleSelf(relPath); })
      .Static("UnloadBundleOnlyRes", [](std::string_view relPath) { ResMgr::UnloadBundleOnlyRes(relPath); })
      .Static("UnloadBundleSelfReturn",
              [](std::string_view relPath) { return ResMgr::UnloadBundleSelfReturn(relPath); })
      .Method("UnloadBundleSelfByName",
              [](Self& self, std::string_view name) { self.UnloadBundleSelfByName(name); })
      .Method("UnloadBundleOnlyResByName",
              [](Self& self, std::string_view name) { self.UnloadBundleOnlyResByName(name); })
      .Method("UnloadBundleSelfByNameReturn",
              [](Self& self, std::string_view name) { return self.UnloadBundleSelfByNameReturn(name); })
      .Static("GetLoadedBundlesDic", [] { return ResMgr::GetLoadedBundlesDic().Copy(); })
      .Static("GetRelPathBundle", [](std::string_view relPath) { return ResMgr::GetRelPathBundle(relPath); })
      .Static("GetRelPathBundleLoaded",
              [](std::string_view relPath) { return ResMgr::GetRelPathBundleLoaded(relPath); })
      .Static("GetRefInfo", [](std::string_view relPath) { return ResMgr::GetRefInfo(relPath); })
      .StaticContainer("bundleRefs", &ResMgr::BundleRefs)
      .Static("DisposeAll", &ResMgr::DisposeAll)
      // plain files
      .Static("LoadAndUnzipFile", [](std::string_view relpath) { return ResMgr::LoadAndUnzipFile(relpath); })
      .Static("LoadAndUnzipInAppFile",
              [](std::string_view relpath) { return ResMgr::LoadAndUnzipInAppFile(relpath); })
      .Static("CopyFile", [](std::string_view relPath) { ResMgr::CopyFile(relPath); })
      .Static("WriteDocFile",
              [](std::string_view relPath, std::string_view content) {
                // The content travels with its length, so a string with zero bytes inside is
                // written whole.
                ResMgr::WriteDocFile(relPath, util::AsBytes(content));
              })
      .Static("GetSteamingAssetPath",
              [](std::string_view filename) { return ResMgr::GetSteamingAssetPath(filename); });
}

// Binds the typed getters next to the calls that give their references back, by object (Release)
// or by name. In the asset cache Add starts a record at one reference and each later Get adds one,
// so after one Add and one Get it takes two releases to drop the entry.
void RegisterAssets(lua::ClassBinder<ResMgr>& cls) {
  // Most members here answer at once. LoadSpriteAtlas, LoadPrefab and LoadMaterial are the
  // exceptions: they go through Routine, so calling one without starting the result loads nothing.
  cls.Method("GetPrefab", [](Self& self, std::string_view name) { return self.GetPrefab(name); })
      .Method("GetMaterial", [](Self& self, std::string_view name) { return self.GetMaterial(name); })
      .Method("GetAudioClip", [](Self& self, std::string_view path) { return self.GetAudioClip(path); })
      .Method("GetTexture2D", [](Self& self, std::string_view path) { return self.GetTexture2D(path); })
      .Method("LoadTextureSync", [](Self& self, std::string_view path) { return self.LoadTextureSync(path); })
      .Method("GetText", [](Self& self, std::string_view path) { return self.GetText(path); })
      .Method("LoadBytesFromBundle",
              [](Self& self, std::string_view path) { return self.LoadBytesFromBundle(path); })
      .Method("GetSingleSprite",
              [](Self& self, std::string_view sprite) { return self.GetSingleSprite(sprite); })
      .Method("GetSprite", [](Self& self, std::string_view atlas,
                              std::string_view sprite) { return self.GetSprite(atlas, sprite); })
      .Method("LoadSpriteAtlasSync",
              [](Self& self, std::string_view atlas) { return self.LoadSpriteAtlasSync(atlas); })
      .Method("GetAnimatorController",
              [](Self& self, std::string_view name) { return self.GetAnimatorController(name); })
      .Method("LoadSpriteAtlas",
              [](Self& self, std::string_view name) { return Routine(self.LoadSpriteAtlas(name)); })
      .Method("LoadPrefab", [](Self& self, std::string_view name) { return Routine(self.LoadPrefab(name)); })
      .Method("LoadMaterial",
              [](Self& self, std::string_view name) { return Routine(self.LoadMaterial(name)); })
      .Method("Instantiate", [](Self& self, std::string_view name) { return self.Instantiate(name); })
      .Method("Release", &ReleaseAny)
      .Method("ReleaseTexture2D", [](Self& self, std::string_view name) { self.ReleaseTexture2D(name); })
      .Method("ReleaseMaterial", [](Self& self, std::string_view name) { self.ReleaseMaterial(name); })
      .Method("ReleaseSpriteAtlas", [](Self& self, std::string_view name) { self.ReleaseSpriteAtlas(name); })
      .Method("ReleaseSprite", [](Self& self, std::string_view name) { self.ReleaseSprite(name); })
      .Method("ReleaseTextAsset", [](Self& self, std::string_view name) { self.ReleaseTextAsset(name); })
      .Method("ReleaseAudioClip", [](Self& self, std::string_view name) { self.ReleaseAudioClip(name); })
      .Method("ReleaseAnimation", [](Self& self, std::string_view name) { self.ReleaseAnimation(name); })
      .Method("ReleaseRuntimeAnimatorController",
              [](Self& self, std::string_view name) { self.ReleaseRuntimeAnimatorController(name); })
      .Method("ReleaseGameObject", [](Self& self, std::string_view name) { self.ReleaseGameObject(name); })
      .Method("GetMesh", [](Self& self, std::string_view path) { return self.GetMesh(path); })
      .Method("GetTuningData", [](Self& self, std::string_view path) { return self.GetTuningData(path); })
      .Method("ReleaseMesh", [](Self& self, std::string_view name) { self.ReleaseMesh(name); })
      .Method("ReleaseTuningData", [](Self& self, std::string_view name) { self.ReleaseTuningData(name); })
      .Property("width", &ResMgr::width)
      .Property("height", &ResMgr::height);
}

// Binds the timed release. There are two schedules, bundleReleaseMap and bundleSelfReleaseMap,
// each with add and remove calls by relative path and by name.
void RegisterRelease(lua::ClassBinder<ResMgr>& cls) {
  // The maps and tempList are exposed read-only, so scripts change the schedules through these
  // methods. RealeaseBundleHandle takes the current time from its caller; its spelling is the name
  // scripts use, so it has to stay as it is.
  cls.Method("AddBundleReleaseMapByRelPath",
             [](Self& self, std::string_view p) { self.AddBundleReleaseMapByRelPath(p); })
      .Method("AddBundleSelfReleaseMapByRelPath",
              [](Self& self, std::string_view p) { self.AddBundleSelfReleaseMapByRelPath(p); })
      .Method("RemoveBundleReleaseMapByRelPath",
              [](Self& self, std::string_view p) { self.RemoveBundleReleaseMapByRelPath(p); })
      .Method("RemoveBundleSelfReleaseMapByRelPath",
              [](Self& self, std::string_view p) { self.RemoveBundleSelfReleaseMapByRelPath(p); })
      .Method("AddBundleReleaseMapByName",
              [](Self& self, std::string_view n) { self.AddBundleReleaseMapByName(n); })
      .Method("AddBundleSelfReleaseMapByName",
              [](Self& self, std::string_view n) { self.AddBundleSelfReleaseMapByName(n); })
      .Method("RemoveBundleReleaseMapByName",
              [](Self& self, std::string_view n) { self.RemoveBundleReleaseMapByName(n); })
      .Method("RemoveBundleSelfReleaseMapByName",
              [](Self& self, std::string_view n) { self.RemoveBundleSelfReleaseMapByName(n); })
      .Method("RealeaseBundleHandle",
              [](Self& self, double currentTime) { self.RealeaseBundleHandle(currentTime); })
      .ReadOnly("bundleReleaseMap", &ResMgr::bundleReleaseMap)
      .ReadOnly("bundleSelfReleaseMap", &ResMgr::bundleSelfReleaseMap)
      .ReadOnly("tempList", &ResMgr::tempList)
      .Property("defeatIntervalTime", &ResMgr::defeatIntervalTime);
}

// Binds script sources, the protocol archive and the string tables. The first group is static and
// works without an instance; UpdateNet, SetLanguage and ChangeLanguage need ResMgr.Instance.
void RegisterScripts(lua::ClassBinder<ResMgr>& cls) {
  // pbFile and I18nList are bound by address, so a script sees what C++ holds at that moment,
  // while GetPbFile runs the C++ function on each call.
  cls.Static("GetLuaFile", [](std::string_view relPath) { return ResMgr::GetLuaFile(relPath); })
      .Static("doPreloadLua", [](std::string_view prefix,
                                 std::string_view relPath) { ResMgr::doPreloadLua(prefix, relPath); })
      .Static("GetPbFile", [] { return ResMgr::GetPbFile(); })
      .StaticProperty("pbFile", &ResMgr::pbFile)
      .StaticProperty("I18nList", &ResMgr::I18nList)
      .Method("UpdateNet", [](Self& self, std::string_view content) { self.UpdateNet(content); })
      .Method("SetLanguage", [](Self& self, std::string_view language) { self.SetLanguage(language); })
      .Method("ChangeLanguage", [](Self& self, std::string_view path) { self.ChangeLanguage(path); });
}

}  // namespace

// Binds the asset and record classes first, because the ResMgr members added afterwards return
// objects of those classes.
void RegisterResMgrLoadingBindings(lua_State* L) {
  RegisterAssetTypes(L);
  RegisterRecords(L);
  // Uses the same namespace and name as RegisterResMgr, so the four groups below join the existing
  // Zentharo.ResMgr instead of forming a second class.
  lua::ClassBinder<ResMgr> cls(L, "Zentharo", "ResMgr");
  RegisterLoading(cls);
  RegisterAssets(cls);
  RegisterRelease(cls);
  RegisterScripts(cls);
}

}  // namespace zt::resources
