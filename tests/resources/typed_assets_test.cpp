// The typed asset caches: counts per asset type, release by object and by name, and the cases
// where an asset is reached in an unusual way (destroyed behind the cache, two paths, forced
// release of a counted entry).
#include <gtest/gtest.h>

#include <functional>

#include "lua/kit.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "resources/errors.hpp"
#include "resources/loaded_s_assets.hpp"
#include "resources/loading_fixture.hpp"
#include "resources/lua_bindings.hpp"

namespace zt::resources {
namespace {

using namespace platform;

std::shared_ptr<Texture2D> Red() {
  return std::make_shared<Texture2D>("red", SolidImage(2, 2, 255, 0, 0));
}

// One bundle "ui/ui/main" with an asset of every cached type, an atlas bundle under "atlas/" and
// a text under "dynamicres/".
PackageSpec TypedContent() {
  PackageSpec packageSpec = testing::SmallContent();
  packageSpec.rules = ParseBundleRules(R"([
    {"Dir": "Assets/BundleResources/ui", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/atlas", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/dynamicres", "Strategy": 0, "MD5": false}
  ])");
  TemplateNode hero;
  hero.name = "Hero";
  hero.position = {1, 2, 3};
  TemplateNode body;
  body.name = "Body";
  body.layer = 9;
  body.components.push_back({"SpriteRenderer", {{"sortingOrder", 4}}});
  hero.children.push_back(body);
  MaterialData material;
  material.shader = "UI/Default";
  const SpriteFrame frame{"bg", {0, 0, 2, 2}};
  auto asset = [](std::string path, std::shared_ptr<const Asset> a) {
    return SourceAsset{std::move(path), a, {}, {}};
  };
  packageSpec.assets = {
      {"ui/main/bg.png", nullptr, EncodePng(SolidImage(2, 2, 0, 255, 0)), {}},
      asset("ui/main/bg.spr", std::make_shared<Sprite>(Red(), frame)),
      asset("ui/main/panel.mat", std::make_shared<Material>("panel", material)),
      asset("ui/main/title.txt", std::make_shared<TextAsset>("title", "Hello")),
      asset("ui/main/anchor.txt", std::make_shared<TextAsset>("anchor", "keeps the bundle loaded")),
      asset("ui/main/hero.prefab", std::make_shared<ObjectTemplate>("Hero", hero)),
      asset("ui/main/click.wav", std::make_shared<AudioClip>("click", AudioClipData{1.5f, 2, 22050, {}})),
      asset("ui/main/walk.anim", std::make_shared<AnimationClip>("walk", "clip")),
      asset("ui/main/hero.controller", std::make_shared<AnimatorController>("hero", "graph")),
      asset("ui/main/quad.mesh",
            std::make_shared<Mesh>("quad", MeshData{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}, {0, 1, 2}})),
      asset("ui/main/tune.asset", std::make_shared<TuningData>("tune", std::string("\0\x01\x02", 3))),
      asset("ui/main/icons.spriteatlas",
            std::make_shared<SpriteAtlas>("icons", Red(), std::vector<SpriteFrame>{frame})),
      asset("atlas/icons", std::make_shared<SpriteAtlas>("icons", Red(), std::vector<SpriteFrame>{frame})),
      asset("dynamicres/pack/news.txt", std::make_shared<TextAsset>("news", "fresh")),
      // Two paths that name the same asset "twin" of one bundle.
      {"ui/other/twin.png", nullptr, EncodePng(SolidImage(1, 1, 0, 0, 255)), {}},
      {"ui/other/twin.jpg", nullptr, EncodePng(SolidImage(1, 1, 9, 9, 9)), {}},
  };
  return packageSpec;
}

// The tests compare two counts: the one on an asset's record, kept per type and key, and the one
// on its bundle, which adds up the references of all assets taken from it. Content is started
// again for each test, so counts begin from nothing.
class TypedAssetsTest : public testing::LoadingTest {
 protected:
  void SetUp() override { Start(TypedContent()); }
  // Gives -1 when the bundle has no count at all, which can be so even while its file is loaded,
  // as MissingBundleOrAsset shows.
  std::int64_t MainCount() const { return Count("ui/ui/main"); }
  template <class T>
  std::int64_t RecordCount(const std::string& key) const {
    // A missing record gives -1, so that it can't be mistaken for a record whose count has dropped
    // to 0.
    auto record = LoadedSAssets::Find<T>(key);
    return record ? static_cast<std::int64_t>(record->RefCount) : -1;
  }
};

// Per type: the getter with a mixed-case path, the key it is cached under, whether a release to
// zero unloads the asset.
struct TypeCase {
  std::string name;
  std::function<AssetPtr(ResMgr&)> get;
  // True means a reference was given back. A record already at zero gives false, and an asset
  // without a record throws.
  std::function<bool(ResMgr&, const AssetPtr&)> release;
  std::function<std::int64_t(const std::string&)> recordCount;
  std::string key;
  // False just for the template case: its record goes at zero, but the object lives on until the
  // bundle is unloaded.
  bool unloadedOnRelease = true;
};

// Hides the asset type T behind AssetPtr so that getters with different return types fit into one
// array. T survives inside the lambdas, which cast back before releasing and look the record up in
// the cache of the right type.
template <class T>
TypeCase Case(std::string name, std::function<std::shared_ptr<T>(ResMgr&, std::string_view)> get,
              std::string path, std::string key, bool unloaded = true) {
  return {std::move(name),
          [get, path](ResMgr& res) -> AssetPtr { return get(res, path); },
          [](ResMgr& res, const AssetPtr& asset) { return res.Release(AssetCast<T>(asset)); },
          [](const std::string& k) {
            auto record = LoadedSAssets::Find<T>(k);
            return record ? static_cast<std::int64_t>(record->RefCount) : -1;
          },
          std::move(key),
          unloaded};
}

// Brings the two-argument GetAsset into the shape Case expects, for the types that are fetched
// here without a getter of their own.
template <class T>
std::shared_ptr<T> Plain(ResMgr& res, std::string_view path) {
  return res.GetAsset<T>(path, "");
}

TEST_F(TypedAssetsTest, EachTypeCountsItsReferencesOnItsRecordAndItsBundle) {
  const TypeCase cases[] = {
      Case<ObjectTemplate>("template", &ResMgr::GetPrefab, "UI/Main/Hero.prefab", "ui/main/hero.prefab",
                           false),
      Case<Texture2D>("texture", &ResMgr::GetTexture2D, "UI/Main/Bg.png", "ui/main/bg.png"),
      Case<Material>("material", &ResMgr::GetMaterial, "UI/Main/Panel.mat", "ui/main/panel.mat"),
      Case<SpriteAtlas>("atlas", &ResMgr::LoadSpriteAtlasSync, "UI/Main/Icons.spriteatlas",
                        "ui/main/icons.spriteatlas"),
      Case<Sprite>("sprite", &ResMgr::GetSingleSprite, "UI/Main/Bg.png", "ui/main/bg.png"),
      Case<AudioClip>("audio", &ResMgr::GetAudioClip, "UI/Main/Click.wav", "ui/main/click.wav"),
      Case<AnimatorController>("controller", &ResMgr::GetAnimatorController, "UI/Main/Hero.controller",
                               "ui/main/hero.controller"),
      Case<TextAsset>("text", &Plain<TextAsset>, "UI/Main/Title.txt", "ui/main/title.txt"),
      Case<AnimationClip>("animation", &Plain<AnimationClip>, "UI/Main/Walk.anim", "ui/main/walk.anim"),
      Case<Mesh>("mesh", &ResMgr::GetMesh, "UI/Main/Quad.mesh", "ui/main/quad.mesh"),
      Case<TuningData>("tuning data", &ResMgr::GetTuningData, "UI/Main/Tune.asset", "ui/main/tune.asset"),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto anchor = Res().GetAsset<TextAsset>("ui/main/anchor.txt", "");
    AssetPtr first = c.get(Res());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(c.get(Res()), first);
    EXPECT_EQ(c.recordCount(c.key), 2);
    EXPECT_EQ(MainCount(), 3);

    EXPECT_TRUE(c.release(Res(), first));
    EXPECT_TRUE(first->Alive());
    EXPECT_EQ(MainCount(), 2);
    EXPECT_TRUE(c.release(Res(), first));
    EXPECT_EQ(c.recordCount(c.key), -1);
    EXPECT_EQ(first->Alive(), !c.unloadedOnRelease);
    EXPECT_EQ(MainCount(), 1);

    // The bundle's last reference unloads it with every object loaded from it.
    Res().Release(anchor);
    EXPECT_FALSE(Loaded("ui/ui/main"));
    EXPECT_FALSE(first->Alive());
  }
}

TEST_F(TypedAssetsTest, SamePathAsSpriteAndTextureIsCachedOncePerType) {
  auto texture = Res().GetTexture2D("ui/main/bg.png");
  auto sprite = Res().GetSingleSprite("ui/main/bg.png");
  ASSERT_NE(texture, nullptr);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(RecordCount<Texture2D>("ui/main/bg.png"), 1);
  EXPECT_EQ(RecordCount<Sprite>("ui/main/bg.png"), 1);
  // The two types share a path but not a record: 1 for the texture plus 1 for the sprite makes 2
  // on the bundle.
  EXPECT_EQ(MainCount(), 2);
}

TEST_F(TypedAssetsTest, ReleaseErrorsAndReleaseAtZero) {
  // This texture was never handed out by the cache, so no record can be found for it, and that is
  // an error rather than a false result.
  EXPECT_THROW(Res().Release(Red()), ResourceError);
  auto texture = Res().GetTexture2D("ui/main/bg.png");
  // Sets the count to zero by hand, a state that ordinary releases don't leave behind since they
  // drop the record at zero. The release must then refuse and leave the bundle's count at 1, or
  // the bundle would lose a reference nobody gave back.
  LoadedSAssets::Find<Texture2D>("ui/main/bg.png")->RefCount = 0;
  EXPECT_FALSE(Res().Release(texture));
  EXPECT_EQ(MainCount(), 1);
}

TEST_F(TypedAssetsTest, ReleaseByNameUsesTheKeyAsGiven) {
  auto texture = Res().GetTexture2D("UI/Main/Bg.png");
  // Getting lowercases the path before it registers the asset, while release by name looks up the
  // text unchanged. The mixed-case name therefore matches nothing, and the call passes without an
  // exception or any change of count.
  Res().ReleaseTexture2D("UI/Main/Bg.png");  // registered as ui/main/bg.png
  EXPECT_EQ(RecordCount<Texture2D>("ui/main/bg.png"), 1);
  EXPECT_TRUE(texture->Alive());

  // With the exact key the single reference is given back, which unloads the texture and, as
  // nothing else holds the bundle, the bundle as well.
  Res().ReleaseTexture2D("ui/main/bg.png");
  EXPECT_EQ(RecordCount<Texture2D>("ui/main/bg.png"), -1);
  EXPECT_FALSE(texture->Alive());
  EXPECT_FALSE(Loaded("ui/ui/main"));

  // Keeps the bundle loaded, so that the prefab's survival below is due to the release rule for
  // templates and not to chance.
  auto anchor = Res().GetAsset<TextAsset>("ui/main/anchor.txt", "");
  auto prefab = Res().GetPrefab("ui/main/hero.prefab");
  Res().ReleaseGameObject("ui/main/hero.prefab");
  EXPECT_TRUE(prefab->Alive());  // templates are never unloaded one by one
  EXPECT_EQ(RecordCount<ObjectTemplate>("ui/main/hero.prefab"), -1);
}

TEST_F(TypedAssetsTest, ImmediateReleaseGivesBackEveryCountedReference) {
  // The returned pointers are dropped at once, yet the references stay: they are counted on the
  // record and end by a release, not with a shared pointer. Three here and one for the material
  // make 4.
  for (int i = 0; i < 3; ++i) Res().GetTexture2D("ui/main/bg.png");
  auto material = Res().GetMaterial("ui/main/panel.mat");
  EXPECT_EQ(MainCount(), 4);

  // Takes the record away whatever its count is, and must return all 3 references to the bundle, 4
  // - 3 = 1. If it returned just one, the bundle could never reach zero afterwards.
  auto texture = LoadedSAssets::UnloadAsset<Texture2D>("ui/main/bg.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(MainCount(), 1);  // only the material's reference is left
  EXPECT_EQ(RecordCount<Texture2D>("ui/main/bg.png"), -1);
  // Asking again finds no record and gives null instead of throwing.
  EXPECT_EQ(LoadedSAssets::UnloadAsset<Texture2D>("ui/main/bg.png"), nullptr);

  Res().Release(material);
  EXPECT_FALSE(Loaded("ui/ui/main"));
}

TEST_F(TypedAssetsTest, AssetDestroyedBehindTheCacheIsReplacedAndBothReferencesRelease) {
  auto old = Res().GetTexture2D("ui/main/bg.png");
  // Destroys the object but leaves its record and both counts untouched, so the cache still holds
  // a dead asset at the next request.
  UnloadAsset(old);  // by someone other than the cache
  auto fresh = Res().GetTexture2D("ui/main/bg.png");
  ASSERT_NE(fresh, nullptr);
  // The dead entry must not be served as a hit; the asset is loaded again and takes the old one's
  // place.
  EXPECT_NE(fresh, old);
  EXPECT_TRUE(fresh->Alive());
  EXPECT_EQ(CountLines(LogType::Error, "该资源已经加载过  name   ui/main/bg.png"), 1);
  // The record carries on over the replacement: 1 for the old object plus 1 for the new one.
  // Starting again at 1 would leave the holder of the old object without a reference to give back.
  EXPECT_EQ(RecordCount<Texture2D>("ui/main/bg.png"), 2);
  EXPECT_EQ(MainCount(), 2);
  EXPECT_EQ(Res().GetTexture2D("ui/main/bg.png"), fresh);  // an ordinary hit now
  EXPECT_EQ(MainCount(), 3);

  // The replaced object can still be released and counts on the shared record. The three releases
  // take it from 3 to 0, after which record and bundle are gone.
  EXPECT_TRUE(Res().Release(old));
  EXPECT_TRUE(Res().Release(fresh));
  EXPECT_TRUE(Res().Release(fresh));
  EXPECT_EQ(RecordCount<Texture2D>("ui/main/bg.png"), -1);
  EXPECT_FALSE(Loaded("ui/ui/main"));
  // Once the record is gone the old object is unknown to the cache, so a further release is an
  // error.
  EXPECT_THROW(Res().Release(old), ResourceError);
}

TEST_F(TypedAssetsTest, TwoPathsToOneAssetCountOnTheRecordThatHoldsIt) {
  auto png = Res().GetTexture2D("ui/other/twin.png");
  auto jpg = Res().GetTexture2D("ui/other/twin.jpg");
  ASSERT_EQ(png, jpg);
  // The second path leads to an asset that is already registered, so its reference goes to the
  // first path's record and no record is made for the jpg key. Two records for one object would
  // leave a release by object without a clear target.
  EXPECT_EQ(RecordCount<Texture2D>("ui/other/twin.png"), 2);
  EXPECT_FALSE(LoadedSAssets::Contains<Texture2D>("ui/other/twin.jpg"));
  EXPECT_EQ(Count("ui/ui/other"), 2);
  EXPECT_EQ(CountLines(LogType::Error, "already registered as ui/other/twin.png"), 1);

  // Both variables hold the same pointer, so these are two releases on one record, 2 to 0, and the
  // bundle goes with the last.
  Res().Release(jpg);
  Res().Release(png);
  EXPECT_FALSE(Loaded("ui/ui/other"));
}

TEST_F(TypedAssetsTest, MissingBundleOrAsset) {
  EXPECT_EQ(Res().GetPrefab("missing/x.prefab"), nullptr);
  EXPECT_EQ(CountLines(LogType::Error, "GetAsset ab is null. \n bundleName: "), 1);
  // The bundle exists but the asset doesn't. That gives an empty result without another "GetAsset"
  // error, so the count of such lines stays at the 1 from the missing bundle above.
  EXPECT_EQ(Res().GetText("ui/main/none.txt"), std::nullopt);
  EXPECT_EQ(Res().LoadBytesFromBundle("ui/main/none.txt"), std::nullopt);
  EXPECT_EQ(CountLines(LogType::Error, "GetAsset"), 1);
  EXPECT_TRUE(Loaded("ui/ui/main"));  // loaded, not counted
  EXPECT_EQ(MainCount(), -1);
  // Instantiate throws where the getters return an empty result, because it has no object to hand
  // back.
  EXPECT_THROW(Res().Instantiate("ui/main/none.prefab"), ResourceError);
}

TEST_F(TypedAssetsTest, MeshAndTuningDataReleaseByNameAndLeaveWithDisposeAll) {
  auto mesh = Res().GetMesh("ui/main/quad.mesh");
  auto tuning = Res().GetTuningData("ui/main/tune.asset");
  ASSERT_TRUE(mesh && tuning);
  EXPECT_EQ(mesh->Data().vertices.size(), 3u);
  EXPECT_EQ(tuning->Data(), std::string("\0\x01\x02", 3));
  Res().ReleaseMesh("ui/main/quad.mesh");
  EXPECT_EQ(RecordCount<Mesh>("ui/main/quad.mesh"), -1);
  EXPECT_FALSE(mesh->Alive());
  EXPECT_EQ(MainCount(), 1);

  mesh = Res().GetMesh("ui/main/quad.mesh");
  ResMgr::DisposeAll();
  EXPECT_EQ(RecordCount<Mesh>("ui/main/quad.mesh"), -1);
  EXPECT_EQ(RecordCount<TuningData>("ui/main/tune.asset"), -1);
  EXPECT_FALSE(mesh->Alive());
  EXPECT_FALSE(tuning->Alive());
}

TEST_F(TypedAssetsTest, ScriptsReadMeshesAndTuningDataAndReleaseThemAsAnyAsset) {
  lua::StateOwner state;
  RegisterResourcesBindings(state.L());
  lua::Run(state.L(), R"(
    local res = Zentharo.ResMgr.Instance
    local mesh = res:GetMesh('ui/main/quad.mesh')
    local tuning = res:GetTuningData('UI/Main/Tune.asset')
    assert(mesh.vertexCount == 3 and mesh.name == 'quad')
    assert(tuning.bytes == '\0\1\2')
    assert(res:Release(mesh) and res:Release(tuning))
    assert(not mesh.isAlive)
  )",
           "=chunk");
  EXPECT_EQ(RecordCount<Mesh>("ui/main/quad.mesh"), -1);
  EXPECT_EQ(RecordCount<TuningData>("ui/main/tune.asset"), -1);
}

TEST_F(TypedAssetsTest, TextAndBytes) {
  EXPECT_EQ(Res().GetText("UI/Main/Title.txt"), "Hello");
  EXPECT_EQ(Res().LoadBytesFromBundle("ui/main/title.txt"), util::ToBytes("Hello"));
  // Both calls hand out a plain value, yet each leaves a reference on the text's record, and both
  // spellings of the path count on the same key.
  EXPECT_EQ(RecordCount<TextAsset>("ui/main/title.txt"), 2);
}

TEST_F(TypedAssetsTest, InstantiateBuildsTheTemplateAndCountsEachCopy) {
  auto first = Res().Instantiate("ui/main/hero.prefab");
  auto second = Res().Instantiate("UI/Main/Hero.prefab");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_EQ(first->Name(), "Hero(Clone)");
  EXPECT_EQ(first->Position(), glm::vec3(1, 2, 3));
  auto body = first->FindChild("Body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->Layer(), 9);
  EXPECT_EQ(first->Layer(), 0);
  auto renderer = body->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->Settings().sortingOrder, 4);
  EXPECT_EQ(RecordCount<ObjectTemplate>("ui/main/hero.prefab"), 2);
}

TEST_F(TypedAssetsTest, AtlasAndDynamicBundlesReleaseTheirFileButKeepTheirAssets) {
  // The release time is worked out from this clock: a bundle loaded at 5 is entered with 25, that
  // is 20 later.
  clock = 5;
  auto atlas = Res().LoadSpriteAtlasSync("Atlas/Icons");
  auto news = Res().GetText("dynamicres/pack/news.txt");
  ASSERT_NE(atlas, nullptr);
  // The release map is keyed by the hashed bundle name, while Count and Loaded take the plain one.
  const std::string atlasBundle = Hashed("atlas/atlas");
  EXPECT_EQ(Res().bundleSelfReleaseMap.at(atlasBundle), 25);
  EXPECT_EQ(Res().bundleSelfReleaseMap.count(Hashed("dynamicres/dynamicres/pack")), 1u);
  EXPECT_EQ(Res().bundleSelfReleaseMap.count(Hashed("ui/ui/main")), 0u);

  // 25.5 lies past the entry's 25, so the file is due. Only the file goes: the atlas, its sprites
  // and the bundle's count of 1 must stay, since callers still hold the asset.
  Res().RealeaseBundleHandle(25.5);
  EXPECT_FALSE(Loaded("atlas/atlas"));
  EXPECT_TRUE(atlas->Alive());
  EXPECT_NE(atlas->GetSprite("bg"), nullptr);
  EXPECT_EQ(Count("atlas/atlas"), 1);
  EXPECT_TRUE(Res().bundleSelfReleaseMap.empty());

  // The next request of another asset reads the file again.
  EXPECT_EQ(Res().LoadSpriteAtlasSync("atlas/icons"), atlas);  // a hit needs no file
  EXPECT_FALSE(Loaded("atlas/atlas"));
  // Gives back the one counted reference... the earlier hit included, after which the bundle has
  // no count left.
  Res().ReleaseSpriteAtlas("atlas/icons");
  EXPECT_EQ(Count("atlas/atlas"), -1);
  // With the record gone this is a miss, so the file is loaded again and yields a new atlas
  // object.
  auto again = Res().LoadSpriteAtlasSync("atlas/icons");
  EXPECT_TRUE(Loaded("atlas/atlas"));
  EXPECT_NE(again, atlas);
}

}  // namespace
}  // namespace zt::resources
