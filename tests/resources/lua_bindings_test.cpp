/*
 * Calls the resource bindings from Lua chunks and compares the converted results with what the C++
 * side holds. SetUp builds and boots a small package, writes one document file and registers the
 * bindings in a fresh Lua state, in which Run then executes each chunk. The C++ statics are shared
 * with the scripts, so a value set in Lua is visible to the next C++ line.
 */
#include "resources/lua_bindings.hpp"

#include <gtest/gtest.h>

#include "lua/kit.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_fixture.hpp"

namespace zt::resources {
namespace {

class ResourcesLuaTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    tree_ = BuildPackage(testing::SmallContent("1.2.3"));
    Boot(tree_, testing::PackageProfiles()[0]);
    WriteDocument("doc.txt", "document");
    RegisterResourcesBindings(state_.L());
  }
  template <class R = void>
  R Run(std::string_view code) {
    return lua::Run<R>(state_.L(), code, "=chunk");
  }
  lua::StateOwner state_;
  PackageTree tree_;
};

TEST_F(ResourcesLuaTest, PathRootsAndLookups) {
  EXPECT_EQ(Run<std::string>("return Zentharo.KResourceModule.BundlesPathRelative"), "Bundles/Android/");
  EXPECT_EQ(Run<int>("return Zentharo.KResourceModule.GetResourceFullPathType.InDocument"), 2);
  auto [type, path] = Run<std::tuple<int, std::string>>(
      "return Zentharo.KResourceModule.GetResourceFullPath('version.txt', false, false)");
  EXPECT_EQ(type, 1);
  EXPECT_EQ(path, "jar:file://" + PackageLocation().string() + "!/assets/version.txt");
  // The path of a failed lookup is nil here, hence the optional; a plain string could not tell nil
  // from empty text.
  auto [missing, none] = Run<std::tuple<int, std::optional<std::string>>>(
      "return Zentharo.KResourceModule.GetResourceFullPath('nope.txt', false, true)");
  EXPECT_EQ(missing, 0);
  EXPECT_FALSE(none.has_value());
  // Called with the path alone, it returns a single string, which is empty when nothing is found.
  EXPECT_EQ(Run<std::string>("return Zentharo.KResourceModule.GetResourceFullPath('nope.txt')"), "");

  // Assigning the field in Lua writes the C++ static. The document lookup below still finds
  // doc.txt with the switch off.
  Run("Zentharo.KResourceModule.UseDocFiles = false");
  EXPECT_FALSE(KResourceModule::UseDocFiles);
  auto [found, url] = Run<std::tuple<bool, std::string>>(
      "return Zentharo.KResourceModule.TryGetDocumentResourceUrl('doc.txt', true)");
  EXPECT_TRUE(found);
  EXPECT_EQ(url, "file://" + Documents().string() + "/doc.txt");
  EXPECT_EQ(Run<std::string>("return Zentharo.KResourceModule.LoadSyncFromStreamingAssets('config.json')"),
            "{}");
  EXPECT_THROW(Run("Zentharo.KResourceModule.LoadSyncFromStreamingAssets('nope.txt')"), lua::LuaError);
}

TEST_F(ResourcesLuaTest, ResMgrNamesAndFiles) {
  // GetBundleName answers with the manifest's hashed names, so the manifest is loaded before the
  // lookups.
  Run("Zentharo.ResMgr.SetFileSearchStrategy() Zentharo.ResMgr.PreloadManifest()");
  EXPECT_EQ(Run<std::string>("return Zentharo.ResMgr.Instance:GetBundleName('UI/Main/Title.txt')"),
            tree_.FindBundle("ui/ui/main")->hashedName);
  // The split is at the last underscore: 'a_b_c' gives "a_b" and "c", so a plain name may itself
  // contain underscores.
  auto [plain, hash] =
      Run<std::tuple<std::string, std::string>>("return Zentharo.ResMgr.GetBundleNameAndHash('a_b_c')");
  EXPECT_EQ(plain, "a_b");
  EXPECT_EQ(hash, "c");
  EXPECT_EQ(Run<std::string>("return Zentharo.ResMgr.GetAssetName('ui/Bg.PNG')"), "bg");
  EXPECT_TRUE(Run<bool>("return Zentharo.ResMgr.GetAssetName(nil) == nil"));
  EXPECT_EQ(Run<int>("return Zentharo.ResMgr.GetBundlePackStrategy('fx/a/b.txt').Strategy"),
            static_cast<int>(BundlePackStrategy::SubDirOrFile));
  EXPECT_EQ(Run<int>("return Zentharo.BundlePackStrategy.SingleFile"), 2);
  // Version parts compare as numbers: 10 is above 9, although as text "1.2.10" sorts before
  // "1.2.9".
  EXPECT_TRUE(Run<bool>("return Zentharo.ResMgr.IsBiggerThan('1.2.10', '1.2.9')"));
  EXPECT_EQ(Run<std::string>("return Zentharo.ResMgr.LoadFileBytes('version.txt', true)"), "1.2.3");
  // A missing file is nil to the script and raises nothing, unlike LoadSyncFromStreamingAssets
  // above.
  EXPECT_TRUE(Run<bool>("return Zentharo.ResMgr.LoadFileBytes('nope.txt', true) == nil"));
  EXPECT_EQ(Run<std::string>("return Zentharo.ResMgr.GetConfBundle().name"), "confs");
  EXPECT_TRUE(Run<bool>("return Zentharo.ResMgr.LoadBundleFromFile('ui/ui/main', false):Contains('title')"));
}

}  // namespace
}  // namespace zt::resources
