/*
 * Builds packages in memory with BuildPackage and checks the resulting PackageTree: bundle names,
 * dependencies, manifest, version list and archives. The cases fill a PackageSpec by hand, or get
 * its assets from ReadSourceTree after writing a small project into the fixture's temporary
 * directory. Where the content of a bundle matters, Open writes the built file to disk and loads
 * it from its offset, so builder and loader are tested against each other. Loaded bundles are
 * process-wide state, which the fixture drops after each test.
 */
#include "resources/package_builder.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/manifest.hpp"
#include "platform/assets/texture.hpp"
#include "platform/native/transforms.hpp"
#include "resources/errors.hpp"
#include "resources/resource_fixture.hpp"
#include "util/gzip.hpp"
#include "util/md5.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

std::shared_ptr<platform::TextAsset> Text(const std::string& name, const std::string& body) {
  return std::make_shared<platform::TextAsset>(name, body);
}

// The bundle stored under a built file, read the way the engine reads it.
std::shared_ptr<platform::AssetBundle> Open(const testing::TempDir& dir, const PackageTree& tree,
                                            const BuiltBundle& bundle) {
  // The "open/" folder keeps built files apart from source trees that a test writes into the same
  // directory. The offset passed to the loader skips the prefix in front of the bundle data.
  const auto file = dir.Write("open/" + bundle.file, tree.files.at(bundle.file));
  return platform::AssetBundle::LoadFromFile(file.string(), 0, static_cast<std::uint64_t>(bundle.offset));
}

class PackageBuilderTest : public ::testing::Test {
 protected:
  // A destructor body runs before the members are destroyed, so the bundles are unloaded while
  // dir, which holds their files, still exists.
  ~PackageBuilderTest() override { platform::AssetBundle::UnloadAllAssetBundles(true); }
  testing::TempDir dir;
};

TEST_F(PackageBuilderTest, CatchAllRuleIsAlwaysEmitted) {
  PackageSpec packageSpec;
  packageSpec.rules = ParseBundleRules(R"([{"Dir": "Assets/BundleResources/ui", "Strategy": 2}])");
  // Mixed-case paths on purpose: the results below are looked up in lower case. The first asset
  // matches the "ui" rule, the second matches no rule in the list.
  packageSpec.assets = {{"UI/A.txt", Text("A", "a"), std::nullopt, {}},
                        {"Other/Deep/B.txt", Text("B", "b"), std::nullopt, {}}};
  const PackageTree tree = BuildPackage(packageSpec);
  // An ASSERT, because back() on an empty list would be undefined. One rule went in, and the
  // second is the catch-all, placed last so that the more specific rule is not shadowed.
  ASSERT_EQ(tree.rules.size(), 2u);
  EXPECT_EQ(tree.rules.back().Dir, "Assets/BundleResources");
  EXPECT_TRUE(tree.rules.back().MD5);
  // No bundle name carries the capitals of the default rule.
  EXPECT_EQ(tree.assetBundles.at("other/deep/b.txt"), util::Util::md5("other/deep"));
  // The "ui" rule does not set MD5, so the name stays readable: the rule's folder "ui" followed by
  // the asset path "ui/a.txt".
  EXPECT_EQ(tree.assetBundles.at("ui/a.txt"), "ui/ui/a.txt");
  // The rules as shipped in "confs" read back to the same list.
  auto confs = Open(dir, tree, *tree.FindBundle("confs"));
  ASSERT_NE(confs, nullptr);
  EXPECT_EQ(ParseBundleRules(confs->LoadAsset<platform::TextAsset>("bundle")->Text()), tree.rules);

  // A catch-all of the content's own is kept as it is.
  packageSpec.rules = ParseBundleRules(R"([{"Dir": "Assets/BundleResources", "Strategy": 2, "MD5": false}])");
  // The given rule covers the same folder as the default one, so nothing is appended and its
  // "MD5": false stays in force.
  EXPECT_EQ(BuildPackage(packageSpec).rules.size(), 1u);
}

TEST_F(PackageBuilderTest, ManifestListsHashedBundlesWithTheirDependencies) {
  // A -> {B, C}, B -> C: the manifest's recursive list is B, C.
  PackageSpec packageSpec;
  packageSpec.rules = ParseBundleRules(R"([{"Dir": "Assets/BundleResources", "Strategy": 0, "MD5": false}])");
  // Strategy 0 groups these by folder, giving bundles a, b and c. The reference from a/x.txt to
  // a/w.txt stays inside bundle a, and c is reached both directly and through b, so the list must
  // drop the first and name the second once.
  packageSpec.assets = {{"a/x.txt", Text("x", "1"), std::nullopt, {"b/y.txt", "c/z.txt", "a/w.txt"}},
                        {"a/w.txt", Text("w", "w"), std::nullopt, {}},
                        {"b/y.txt", Text("y", "2"), std::nullopt, {"c/z.txt"}},
                        {"c/z.txt", Text("z", "3"), std::nullopt, {}}};
  const PackageTree tree = BuildPackage(packageSpec);
  const BuiltBundle* a = tree.FindBundle("a");
  const BuiltBundle* b = tree.FindBundle("b");
  const BuiltBundle* c = tree.FindBundle("c");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->dependencies, (std::vector<std::string>{b->hashedName, c->hashedName}));  // not itself
  // The hash covers the bytes after the prefix. It could not cover the prefix as well, because the
  // default prefix is itself made from the hashed name.
  EXPECT_EQ(a->hashedName, "a_" + util::Md5Hex(util::AsBytes(tree.files.at(a->file).substr(a->offset))));

  // The manifest bundle is the last entry of tree.bundles. It is not counted among the four
  // bundles that the manifest lists.
  auto manifestBundle = Open(dir, tree, tree.bundles.back());
  ASSERT_NE(manifestBundle, nullptr);
  auto manifest = manifestBundle->LoadAsset<platform::AssetBundleManifest>("AssetBundleManifest");
  ASSERT_NE(manifest, nullptr);
  EXPECT_EQ(manifest->GetAllDependencies(a->hashedName),
            (std::vector<std::string>{b->hashedName, c->hashedName}));
  EXPECT_EQ(manifest->GetAllAssetBundles().size(), 4u);  // a, b, c, confs

  // Same content, same names: the build is reproducible.
  EXPECT_EQ(BuildPackage(packageSpec).files, tree.files);
}

TEST_F(PackageBuilderTest, VersionListArchivesAndRootFiles) {
  PackageSpec packageSpec;
  packageSpec.platformName = "iOS";
  packageSpec.version = "2.5.31";
  packageSpec.stage = "formal";
  packageSpec.files = {{"config.json", "{\"a\":1}"}};
  // The entry name keeps its backslashes inside the archive, while the archive itself lands in the
  // package as "Lua/net.zip".
  packageSpec.archives = {{"net.zip", {{"Lua\\gen\\net\\protocol.pb", "descriptor"}}}};
  packageSpec.versionListName = "version_list_2.5.31";
  const PackageTree tree = BuildPackage(packageSpec);
  EXPECT_EQ(tree.files.at("version.txt"), "2.5.31");
  EXPECT_EQ(tree.files.at("stage"), "formal");
  EXPECT_EQ(tree.files.at("config.json"), "{\"a\":1}");
  // The manifest bundle is named after platform and version, without a content hash, so a reader
  // can work out its path from the version alone.
  ASSERT_TRUE(tree.files.count("Bundles/iOS/iOS_2.5.31"));

  // The version list is stored gzip-compressed. Unpacked, it is text with one "path=md5=size"
  // entry to a line.
  const std::string list =
      util::ToText(util::GzipDecompress(util::AsBytes(tree.files.at("Bundles/iOS/version_list_2.5.31"))));
  std::map<std::string, std::string> lines;
  // The walk counts on a '\n' after each entry, the last one included, because start moves to just
  // past it.
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find('\n', start);
    std::string line = list.substr(start, end - start);
    // The key is the text before the first '=', so the entry for the archive is found under
    // "Lua/net.zip" with its hash and size still in the value.
    lines[line.substr(0, line.find('='))] = line;
    start = end + 1;
  }
  std::set<std::string> listed;
  for (const auto& [path, line] : lines) listed.insert(path);
  // Comparing whole sets also proves what is absent: version.txt, stage, config.json and the list
  // itself have no entry.
  EXPECT_EQ(listed,
            (std::set<std::string>{"Bundles/iOS/iOS_2.5.31",
                                   "Bundles/iOS/" + tree.FindBundle("confs")->hashedName, "Lua/net.zip"}));
  const std::string& archive = tree.files.at("Lua/net.zip");
  // Hash and size are taken from the bytes as stored in the package, not from the zip recovered
  // below, so a download can be checked before it is decoded.
  EXPECT_EQ(lines["Lua/net.zip"],
            "Lua/net.zip=" + util::Md5Hex(util::AsBytes(archive)) + "=" + std::to_string(archive.size()));

  // The archive is stored through the inverse of "strip".
  const std::string zip = platform::RecoverArchive(archive);
  // Without this check a builder that stored the plain zip could pass, since the "PK" signature
  // would be found either way.
  ASSERT_NE(zip, archive);
  EXPECT_EQ(zip.substr(0, 2), "PK");
}

TEST_F(PackageBuilderTest, ContentThatCannotBePacked) {
  PackageSpec dangling;
  // The reference names an asset that is not part of the spec.
  dangling.assets = {{"a/x.txt", Text("x", "1"), std::nullopt, {"a/missing.png"}}};
  PackageSpec twice;
  // Paths are lowered while packing, so these two end up as the same "a/x.txt" although their
  // contents differ.
  twice.assets = {{"a/X.txt", Text("x", "1"), std::nullopt, {}},
                  {"a/x.txt", Text("x", "2"), std::nullopt, {}}};
  PackageSpec empty;
  // A path without an asset object behind it.
  empty.assets = {{"a/x.txt", nullptr, std::nullopt, {}}};
  PackageSpec confsName;
  // Strategy 0 without MD5 turns the folder into the bundle name, here "confs", which the builder
  // needs for its own bundle of rules.
  confsName.rules = ParseBundleRules(R"([{"Dir": "Assets/BundleResources", "Strategy": 0, "MD5": false}])");
  confsName.assets = {{"confs/x.txt", Text("x", "1"), std::nullopt, {}}};
  PackageSpec scriptClash;
  scriptClash.rules = confsName.rules;
  // Scripts from the folder "net" are packed into "ldt/net", and with the same rules this asset's
  // folder yields that very name.
  scriptClash.assets = {{"ldt/net/x.txt", Text("x", "1"), std::nullopt, {}}};
  scriptClash.scripts = {{"net/a.lua", "return 1"}};
  PackageSpec shortRule;
  // "Assets" is shorter than the content root "Assets/BundleResources". The spec has no assets, so
  // the rule has to be refused on its own account and not when a path is matched.
  shortRule.rules = {{"Assets", BundlePackStrategy::LastDir, false, ""}};
  for (const auto* packageSpec : {&dangling, &twice, &empty, &confsName, &scriptClash, &shortRule})
    EXPECT_THROW(BuildPackage(*packageSpec), ResourceError);
}

TEST_F(PackageBuilderTest, SourceTreeByExtension) {
  const std::string root = "project/Assets/BundleResources/";
  dir.Write(root + "confs/bundle.txt", "[]");  // build-time only, not content
  dir.Write(root + "ui/title.txt", "Hello");
  dir.Write(root + "ui/title.txt.meta", "guid");
  dir.Write(root + "ui/icon.png", platform::EncodePng(platform::SolidImage(2, 1, 0, 255, 0)));
  dir.Write(root + "ui/atlas.png", platform::EncodePng(platform::SolidImage(4, 4, 0, 0, 255)));
  // "textures" refers to a texture by asset name, while "refs" holds paths from the content root.
  // The latter become the references from which bundle dependencies are worked out.
  dir.Write(root + "ui/panel.mat",
            R"({"shader": "UI/Default", "floats": {"_Alpha": 0.5}, "textures": {"_MainTex": "icon"},
                "refs": ["ui/icon.png"]})");
  dir.Write(
      root + "ui/common.spriteatlas",
      R"({"texture": "atlas.png", "sprites": [{"name": "a", "rect": [0, 0, 2, 2]}, {"name": "b", "rect": [2, 2, 2, 2]}]})");
  dir.Write(root + "ui/button.prefab",
            R"({"name": "Button", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 3}}],
                "children": [{"name": "Label", "active": false}], "refs": ["ui/common.spriteatlas"]})");
  // Not a real animation: the type has to follow from the extension, since the content tells
  // nothing.
  dir.Write(root + "anim/walk.anim", "opaque");

  auto assets = ReadSourceTree(dir / "project");
  // The map points into assets, so that vector must neither grow nor be moved from while the map
  // is in use. Filling the PackageSpec further down copies it.
  std::map<std::string, const SourceAsset*> byPath;
  for (const auto& a : assets) byPath[a.path] = &a;
  // Nine files were written. The rule file under confs and the .meta file are left out, which
  // leaves seven.
  EXPECT_EQ(byPath.size(), 7u);
  EXPECT_FALSE(byPath.count("confs/bundle.txt"));
  EXPECT_FALSE(byPath.count("ui/title.txt.meta"));
  EXPECT_TRUE(byPath.at("ui/icon.png")->png.has_value());
  EXPECT_EQ(byPath.at("ui/panel.mat")->references, std::vector<std::string>{"ui/icon.png"});
  // The cast yields null when the reader chose another asset type, hence the ASSERT before the
  // data is touched.
  auto material = std::dynamic_pointer_cast<const platform::Material>(byPath.at("ui/panel.mat")->asset);
  ASSERT_NE(material, nullptr);
  // 0.5 has an exact float representation, so plain equality is enough.
  EXPECT_EQ(material->Data().floats.at("_Alpha"), 0.5f);
  auto atlas =
      std::dynamic_pointer_cast<const platform::SpriteAtlas>(byPath.at("ui/common.spriteatlas")->asset);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteCount(), 2);
  auto prefab =
      std::dynamic_pointer_cast<const platform::ObjectTemplate>(byPath.at("ui/button.prefab")->asset);
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->Data().FindComponent("SpriteRenderer")->fields["sortingOrder"], 3);
  EXPECT_FALSE(prefab->Data().FindChild("Label")->active);
  EXPECT_EQ(byPath.at("anim/walk.anim")->asset->Type(), platform::AssetType::AnimationClip);
  EXPECT_EQ(byPath.at("ui/title.txt")->asset->Type(), platform::AssetType::TextAsset);

  // The whole tree packs, and the bundle holds what the sources said.
  PackageSpec packageSpec;
  packageSpec.assets = assets;
  const PackageTree tree = BuildPackage(packageSpec);
  // With no rules given, the catch-all applies and puts the whole "ui" folder into one bundle.
  // That is why the icon can be loaded from the bundle found through the button.
  auto bundle = Open(dir, tree, *tree.FindBundle(tree.assetBundles.at("ui/button.prefab")));
  ASSERT_NE(bundle, nullptr);
  EXPECT_NE(bundle->LoadAsset<platform::ObjectTemplate>("button"), nullptr);
  EXPECT_NE(bundle->LoadAsset<platform::Texture2D>("icon"), nullptr);

  // One malformed file fails the whole read; it is not skipped. A missing project folder raises
  // the same error type instead of giving an empty list.
  dir.Write(root + "ui/broken.mat", "{");
  EXPECT_THROW(ReadSourceTree(dir / "project"), ResourceError);
  EXPECT_THROW(ReadSourceTree(dir / "nowhere"), ResourceError);
}

TEST_F(PackageBuilderTest, SourceTreeMeshes) {
  const std::string root = "project/Assets/BundleResources/";
  // The smallest useful mesh: three vertices, one uv pair for each, and one triangle that uses all
  // three.
  dir.Write(root + "fx/quad.mesh", R"({"vertices": [[0, 0, 0], [1, 0, 0], [1, 1, 0]],
                                      "uv": [[0, 0], [1, 0], [1, 1]], "triangles": [0, 1, 2]})");
  auto assets = ReadSourceTree(dir / "project");
  ASSERT_EQ(assets.size(), 1u);
  auto mesh = std::dynamic_pointer_cast<const platform::Mesh>(assets[0].asset);
  ASSERT_NE(mesh, nullptr);
  // The JSON has no name field, so the name comes from the file name without its extension.
  EXPECT_EQ(mesh->Name(), "quad");
  EXPECT_EQ(mesh->Data().vertices[1], (platform::Vec3{1, 0, 0}));
  EXPECT_EQ(mesh->Data().uv[2], (platform::Vec2{1, 1}));
  EXPECT_EQ(mesh->Data().triangles, (std::vector<std::uint32_t>{0, 1, 2}));

  // Each text breaks one rule of the format. Indices are checked against the vertex count: with a
  // single vertex, index 0 is valid and index 1 is already out of range.
  for (const char* broken : {
           R"({"vertices": [[0, 0]]})",                                     // two numbers
           R"({"vertices": [[0, 0, 0]], "uv": [[0, 0], [1, 1]]})",          // uv per vertex
           R"({"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1]})",  // not in threes
           R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})",          // no vertex 1
           R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, -1]})",         // negative
           R"({"vertices": [["a", 0, 0]]})",                                // not a number
       }) {
    SCOPED_TRACE(broken);
    // Overwrites the same file, so the tree holds just this one mesh and the error cannot stem
    // from an earlier case.
    dir.Write(root + "fx/quad.mesh", broken);
    EXPECT_THROW(ReadSourceTree(dir / "project"), ResourceError);
  }
}

TEST_F(PackageBuilderTest, ScriptsFolder) {
  dir.Write("lua/Net/Network.lua", "return {}");
  dir.Write("lua/init.lua", "print(1)");
  dir.Write("lua/readme.md", "not a script");
  // Keys are paths relative to the scripts folder in lower case, so "Net/Network.lua" becomes
  // "net/network.lua". The contents are unchanged, and the .md file is ignored.
  EXPECT_EQ(ReadScripts(dir / "lua"),
            (std::map<std::string, std::string>{{"init.lua", "print(1)"}, {"net/network.lua", "return {}"}}));
}

}  // namespace
}  // namespace zt::resources
