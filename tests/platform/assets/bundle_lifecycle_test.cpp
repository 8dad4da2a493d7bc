/*
 * Follows bundles from load to unload, and the assets loaded from them. The fixture writes one
 * bundle of four assets, and the tests load it through Load, which succeeds only while no bundle
 * with that name is loaded. They check lookup, sharing of loaded objects, both kinds of unload,
 * refused loads, the checksum argument and the trace entries.
 */
#include <gtest/gtest.h>

#include "bundle_test_support.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform::testing {
namespace {

class BundleLifecycle : public BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    // The bundle's own name differs from the file name main, so a test can tell which of the two
    // is used; the trace shows both.
    BundleWriter writer("ui/main_ab12");
    // This entry has to be added before bg.mat, because an untyped lookup of bg is expected to
    // return the texture.
    writer.Add("Assets/BundleResources/UI/Main/bg.png", Texture2D("bg", SolidImage(2, 1, 9, 8, 7)));
    MaterialData material;
    material.shader = "UI/Default";
    writer.Add("Assets/BundleResources/UI/Main/bg.mat", Material("bg", material));
    TemplateNode hero;
    hero.name = "Hero";
    writer.Add("Assets/BundleResources/UI/Main/Hero.prefab", ObjectTemplate("Hero", hero));
    writer.Add("Assets/BundleResources/UI/Main/notes.txt", TextAsset("notes", "n"));
    // The two filler bytes match the offset of 2 that Load passes.
    writer.Write(dir / "main", PrefixBytes(2));
  }
  std::shared_ptr<AssetBundle> Load() { return AssetBundle::LoadFromFile(Path("main"), 0, 2); }
};

TEST_F(BundleLifecycle, LookupIgnoresCaseAndMatchesPathOrFileNameByType) {
  auto bundle = Load();
  ASSERT_NE(bundle, nullptr);
  EXPECT_NE(bundle->LoadAsset<Texture2D>("BG"), nullptr);
  EXPECT_NE(bundle->LoadAsset<Material>("bg"), nullptr);
  EXPECT_NE(bundle->LoadAsset<Texture2D>("assets/bundleresources/ui/main/bg.png"), nullptr);
  // The path exists but holds a material, so asking for a texture there finds nothing. Such misses
  // are not errors, as the last check of the test shows.
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("assets/bundleresources/ui/main/bg.mat"), nullptr);
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("hero"), nullptr) << "a name of another type";
  EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
  EXPECT_EQ(bundle->LoadAsset("bg")->Type(), AssetType::Texture2D) << "untyped lookup takes the first entry";
  EXPECT_TRUE(bundle->Contains("Hero"));
  EXPECT_FALSE(bundle->Contains("main"));
  EXPECT_TRUE(bundle->Contains("HERO", AssetType::ObjectTemplate));
  EXPECT_FALSE(bundle->Contains("hero", AssetType::Texture2D)) << "a name of another type";
  EXPECT_EQ(bundle->LoadAllAssets().size(), 4u);
  EXPECT_EQ(bundle->LoadAllAssets(AssetType::TextAsset).size(), 1u);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BundleLifecycle, RepeatedLoadsShareOneObjectUntilItIsDestroyed) {
  auto bundle = Load();
  auto first = bundle->LoadAsset<TextAsset>("notes");
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes"), first);
  // Unloading marks the object as dead and empties it, but the test's pointer stays usable. The
  // bundle then has to build a new object for the next request.
  EXPECT_TRUE(UnloadAsset(first));
  EXPECT_FALSE(first->Alive());
  EXPECT_TRUE(first->Text().empty()) << "a destroyed asset drops its data";
  auto again = bundle->LoadAsset<TextAsset>("notes");
  ASSERT_NE(again, nullptr);
  // Since first is still held, its address cannot be reused, so unequal pointers really mean a new
  // object.
  EXPECT_NE(again, first);
  EXPECT_EQ(again->Text(), "n");
}

TEST_F(BundleLifecycle, UnloadAssetRefusesObjectTemplates) {
  auto bundle = Load();
  auto hero = bundle->LoadAsset<ObjectTemplate>("hero");
  EXPECT_FALSE(UnloadAsset(hero));
  EXPECT_TRUE(hero->Alive());
  // Counted before the null call that follows, so this one error belongs to the refused template.
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_FALSE(UnloadAsset(nullptr));
}

TEST_F(BundleLifecycle, UnloadTrueDestroysLoadedAssetsAndFalseKeepsThem) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy);
    auto bundle = Load();
    ASSERT_NE(bundle, nullptr);
    auto texture = bundle->LoadAsset<Texture2D>("bg");
    auto hero = bundle->LoadAsset<ObjectTemplate>("hero");
    bundle->Unload(destroy);
    EXPECT_FALSE(bundle->Alive());
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(texture->Alive(), !destroy);
    EXPECT_EQ(hero->Alive(), !destroy);
    // The texture is 2 pixels wide; destroying it leaves a width of 0, while unloading with false
    // keeps the data.
    EXPECT_EQ(texture->Width(), destroy ? 0 : 2);

    auto reloaded = Load();
    ASSERT_NE(reloaded, nullptr) << "an unloaded bundle can be loaded again";
    auto fresh = reloaded->LoadAsset<Texture2D>("bg");
    EXPECT_NE(fresh, texture) << "a reload gives new objects";
    EXPECT_TRUE(fresh->Alive());
    // Without this the second pass could not load the bundle, because it would still count as
    // loaded.
    reloaded->Unload(true);
  }
}

// A text asset views its bundle's bytes: they must outlive the bundle while the asset lives.
TEST_F(BundleLifecycle, ATextAssetKeepsItsBytesPastItsBundle) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy);
    auto bundle = Load();
    ASSERT_NE(bundle, nullptr);
    auto notes = bundle->LoadAsset<TextAsset>("notes");
    ASSERT_NE(notes, nullptr);
    bundle->Unload(destroy);
    // Drops the test's own reference as well, so that only the asset can still be keeping the
    // bytes alive.
    bundle.reset();
    EXPECT_EQ(notes->Text(), destroy ? "" : "n");
    EXPECT_EQ(notes->Bytes(), notes->Text());
  }
}

TEST_F(BundleLifecycle, AnUnloadedBundleLoadsNothing) {
  auto bundle = Load();
  bundle->Unload(false);
  // Clears the console so that the count below covers only the two calls on the dead bundle, which
  // give one error between them.
  Console().ClearEntries();
  EXPECT_EQ(bundle->LoadAsset("bg"), nullptr);
  EXPECT_TRUE(bundle->LoadAllAssets().empty());
  EXPECT_EQ(Errors().size(), 1u);
  bundle->Unload(true);  // a second unload is harmless
}

TEST_F(BundleLifecycle, LoadingTheSameBundleTwiceIsRefusedWhileItIsLoaded) {
  auto bundle = Load();
  ASSERT_NE(bundle, nullptr);
  // The copy has another path but the same content, so the second refusal shows that the file path
  // does not decide what counts as the same bundle.
  std::filesystem::copy_file(dir / "main", dir / "copy");
  EXPECT_EQ(Load(), nullptr);
  EXPECT_EQ(AssetBundle::LoadFromFile(Path("copy"), 0, 2), nullptr) << "same bundle from another file";
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[0],
            "The AssetBundle '" + Path("main") +
                "' can't be loaded because another AssetBundle with the same files is already loaded.");
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector{bundle});
  EXPECT_TRUE(bundle->Alive()) << "the refused load leaves the loaded one alone";
}

TEST_F(BundleLifecycle, UnloadAllClosesEveryBundle) {
  // Written once before the loop, as unloading does not touch the file and both passes read it.
  BundleWriter("other_1").Add("x.txt", TextAsset("x", "x")).Write(dir / "other");
  for (bool destroy : {true, false}) {
    auto a = Load();
    auto b = AssetBundle::LoadFromFile(Path("other"));
    ASSERT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
    auto x = b->LoadAsset("x");
    AssetBundle::UnloadAllAssetBundles(destroy);
    EXPECT_FALSE(a->Alive());
    EXPECT_FALSE(b->Alive());
    EXPECT_EQ(x->Alive(), !destroy);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  }
}

TEST_F(BundleLifecycle, ChecksumGivenByTheCallerMustMatch) {
  const std::string file = BundleWriter("c_1").Add("x.txt", TextAsset("x", "x")).Bytes();
  std::uint32_t crc = 0;
  // Bytes 12 to 15 hold the checksum, lowest byte first: 78 56 34 12 gives 0x12345678. These
  // positions hold because the file has no prefix. The cast to unsigned char keeps a byte such as
  // 0x80 from being sign-extended over the higher bits.
  for (int i = 0; i < 4; ++i)
    crc |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[12 + i])) << (8 * i);
  WriteFileAtomically(dir / "c", file);
  // The wrong value goes first: a refused load leaves nothing loaded, so the correct one can still
  // succeed afterwards.
  EXPECT_EQ(AssetBundle::LoadFromFile(Path("c"), crc + 1), nullptr);
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_NE(AssetBundle::LoadFromFile(Path("c"), crc), nullptr);
}

TEST_F(BundleLifecycle, LoadsAndUnloadsAreTraced) {
  auto bundle = Load();
  bundle->LoadAsset<Texture2D>("bg");
  bundle->Unload(true);
  AssetBundle::UnloadAllAssetBundles(false);
  UnloadUnusedAssets();
  // A load is traced by file path and offset, later calls by the bundle's name.
  // UnloadAllAssetBundles is traced even though no bundle is left at that point.
  EXPECT_EQ(Trace().Texts("assets"), (std::vector<std::string>{
                                         "assets:AssetBundle.LoadFromFile(" + Path("main") + "@2)",
                                         "assets:AssetBundle.LoadAsset(ui/main_ab12:bg:Texture2D)",
                                         "assets:AssetBundle.Unload(ui/main_ab12,true)",
                                         "assets:AssetBundle.UnloadAllAssetBundles(false)",
                                         "assets:Resources.UnloadUnusedAssets",
                                     }));
}

}  // namespace
}  // namespace zt::platform::testing
