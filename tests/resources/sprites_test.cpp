// Sprites picked out of atlases: one cache record per atlas name + sprite name, counted on the
// atlas's bundle, the atlas itself counted once per new sprite record.
#include <gtest/gtest.h>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/assets/builder.hpp"
#include "platform/engine/game_object.hpp"
#include "resources/loaded_s_assets.hpp"
#include "resources/loading_fixture.hpp"
#include "resources/lua_bindings.hpp"

namespace zt::resources {
namespace {

using namespace platform;

// Extends the small content with an atlas, a second file in the atlas folder, a prefab and a
// material. The rules are replaced, not extended; the atlas folder becomes the bundle atlas/atlas,
// whose count the tests follow.
PackageSpec AtlasContent() {
  PackageSpec packageSpec = testing::SmallContent();
  packageSpec.rules = ParseBundleRules(R"([
    {"Dir": "Assets/BundleResources/atlas", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/ui", "Strategy": 0, "MD5": false}
  ])");
  auto texture = std::make_shared<Texture2D>("icons", SolidImage(4, 2, 255, 0, 0));
  // Two 2x2 frames side by side fill the 4x2 texture: "a" starts at x 0 and "b" at x 2.
  const std::vector<SpriteFrame> frames{{"a", {0, 0, 2, 2}}, {"b", {2, 0, 2, 2}}};
  packageSpec.assets.push_back(
      {"atlas/icons", std::make_shared<SpriteAtlas>("icons", texture, frames), {}, {}});
  packageSpec.assets.push_back({"atlas/other.txt", std::make_shared<TextAsset>("other", "x"), {}, {}});
  TemplateNode hero;
  hero.name = "Hero";
  packageSpec.assets.push_back(
      {"ui/main/hero.prefab", std::make_shared<ObjectTemplate>("Hero", hero), {}, {}});
  packageSpec.assets.push_back(
      {"ui/main/glow.mat", std::make_shared<Material>("glow", MaterialData{}), {}, {}});
  return packageSpec;
}

class SpritesTest : public testing::LoadingTest {
 protected:
  void SetUp() override { Start(AtlasContent()); }
  template <class T>
  static std::int64_t Record(const std::string& key) {
    // Gives -1 when there is no record, so a missing record cannot be mistaken for one with a
    // count of 0. The cast to a signed type keeps the two apart.
    auto record = LoadedSAssets::Find<T>(key);
    return record ? static_cast<std::int64_t>(record->RefCount) : -1;
  }
  // The reference count of the bundle that holds the atlas. Atlas and sprite records both add to
  // it.
  std::int64_t Bundle() const { return Count("atlas/atlas"); }
};

TEST_F(SpritesTest, RepeatedCallsCountTheSpriteAndTheBundleNotTheAtlas) {
  auto first = Res().GetSprite("atlas/icons", "a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "a");
  EXPECT_EQ(Record<SpriteAtlas>("atlas/icons"), 1);
  EXPECT_EQ(Record<Sprite>("atlas/iconsa"), 1);
  // One count for the atlas record and one for the sprite record.
  EXPECT_EQ(Bundle(), 2);

  // The cached sprite is returned, so the atlas is not asked for again: its record stays at 1, the
  // sprite goes from 1 to 2 and the bundle from 2 to 3.
  EXPECT_EQ(Res().GetSprite("atlas/icons", "a"), first);
  EXPECT_EQ(Record<SpriteAtlas>("atlas/icons"), 1);
  EXPECT_EQ(Record<Sprite>("atlas/iconsa"), 2);
  EXPECT_EQ(Bundle(), 3);

  // The key scripts hand back is the plain concatenation.
  Res().ReleaseSprite("atlas/iconsa");
  // One release drops the whole record although its count was 2, and gives both counts back to the
  // bundle: 3 - 2 = 1, which is the atlas's own count. The sprite object dies with its record.
  EXPECT_EQ(Record<Sprite>("atlas/iconsa"), -1);
  EXPECT_FALSE(first->Alive());
  EXPECT_EQ(Bundle(), 1);
}

TEST_F(SpritesTest, AtlasNamesDifferingInCaseShareTheAtlasNotTheKey) {
  // The atlas record is found under the lower-case name, but the sprite key keeps the caller's
  // spelling. The two calls therefore cut two sprites from one atlas: 2 atlas counts and 2 sprite
  // counts make 4 on the bundle.
  auto upper = Res().GetSprite("atlas/Icons", "a");
  auto lower = Res().GetSprite("atlas/icons", "a");
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  EXPECT_NE(upper, lower);
  EXPECT_EQ(Record<Sprite>("atlas/Iconsa"), 1);
  EXPECT_EQ(Record<Sprite>("atlas/iconsa"), 1);
  EXPECT_EQ(Record<SpriteAtlas>("atlas/icons"), 2);
  EXPECT_EQ(Bundle(), 4);
}

TEST_F(SpritesTest, MissingAtlasOrSpriteGivesNoneWithoutALine) {
  struct Case {
    const char* atlas;
    const char* sprite;
    std::int64_t atlasRecord;  // the atlas is counted even when its sprite is missing
  };
  for (const auto& c : {Case{"atlas/icons", "nosuch", 1}, Case{"atlas/nosuch", "a", -1}}) {
    SCOPED_TRACE(std::string(c.atlas) + " " + c.sprite);
    // Compares error totals before and after, as the console may already hold lines. The empty
    // text matches every error.
    const int errors = CountLines(LogType::Error, "");
    EXPECT_EQ(Res().GetSprite(c.atlas, c.sprite), nullptr);
    EXPECT_EQ(Record<Sprite>(std::string(c.atlas) + c.sprite), -1);
    EXPECT_EQ(Record<SpriteAtlas>(c.atlas), c.atlasRecord);
    EXPECT_EQ(CountLines(LogType::Error, ""), errors);
  }
}

TEST_F(SpritesTest, ADestroyedCachedSpriteIsCutAgain) {
  auto first = Res().GetSprite("atlas/icons", "b");
  // Destroys the object but leaves its record in the cache, so the next call finds a dead sprite
  // there and has to replace it.
  first->Destroy();
  auto second = Res().GetSprite("atlas/icons", "b");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->Alive());
  // The count starts again at 1; it does not go on to 2 from the dead sprite's record.
  EXPECT_EQ(Record<Sprite>("atlas/iconsb"), 1);
}

TEST_F(SpritesTest, ScriptsGetTheSpriteFromTheInstance) {
  lua::StateOwner state;
  RegisterResourcesBindings(state.L());
  // Goes through the script binding and reads the name from the returned object. A sprite the
  // atlas lacks must arrive as nil, and must not change the count of the one fetched here.
  EXPECT_EQ(lua::Run<std::string>(
                state.L(), "return Zentharo.ResMgr.Instance:GetSprite('atlas/icons', 'a').name", "=chunk"),
            "a");
  EXPECT_TRUE(lua::Run<bool>(
      state.L(), "return Zentharo.ResMgr.Instance:GetSprite('atlas/icons', 'x') == nil", "=chunk"));
  EXPECT_EQ(Record<Sprite>("atlas/iconsa"), 1);
}

// The routine forms load when a component starts them, inside the start, and hand nothing out.
TEST_F(SpritesTest, LoadRoutinesCountTheirAssetOnlyOnceStarted) {
  struct Case {
    const char* call;
    std::function<std::int64_t()> record;
  };
  // Two of the calls use mixed case while the records are looked up in lower case, so the routines
  // must lower the path before they load.
  const Case cases[] = {
      {"LoadPrefab('UI/Main/Hero.prefab')", [] { return Record<ObjectTemplate>("ui/main/hero.prefab"); }},
      {"LoadMaterial('ui/main/glow.mat')", [] { return Record<Material>("ui/main/glow.mat"); }},
      {"LoadSpriteAtlas('Atlas/Icons')", [] { return Record<SpriteAtlas>("atlas/icons"); }},
  };
  lua::StateOwner state;
  lua::RegisterEngineBindings(state.L());
  RegisterResourcesBindings(state.L());
  // A routine needs a component to start it. This one is handed to the scripts as the global
  // `host`.
  auto host = GameObject::Create("Host")->AddComponent<Component>();
  lua::Stack<Handle<Component>>::Push(state.L(), host);
  lua_setglobal(state.L(), "host");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // Kept in the global `r` because the next script is a separate chunk. Making the routine must
    // load nothing, hence -1 below.
    lua::Run(state.L(), std::string("r = Zentharo.ResMgr.Instance:") + c.call, "=chunk");
    EXPECT_EQ(c.record(), -1);
    // The routine finishes inside StartCoroutine: it is no longer running when the call returns,
    // and its asset already counts 1.
    EXPECT_TRUE(lua::Run<bool>(state.L(), "return host:StartCoroutine(r).running == false", "=chunk"));
    EXPECT_EQ(c.record(), 1);
  }
}

}  // namespace
}  // namespace zt::resources
