/*
 * Writes assets of many types into a bundle with BundleWriter, loads them back through AssetBundle
 * and compares the two sides. EveryType supplies a table of path, original and comparison;
 * Everything adds its rows to a writer in order, and ExpectRoundTrip walks the loaded bundle
 * against the same table, so order is checked as well as content. Two tests run that table through
 * a plain file and through an archive entry, both with filler bytes in front. The others cover
 * encoded PNG input, null component fields, and the payload codec called directly without a
 * bundle.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bundle_test_support.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/builder_zip.hpp"
#include "platform/assets/manifest.hpp"
#include "platform/assets/payload_codec.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform::testing {
namespace {

// Sixteen bytes for 2 x 2 pixels of 4 channels. The four pixels all differ, so a flipped row or
// column shows up, and the last has four unequal channels, so swapped channels show up too.
Image Checker() {
  Image image{2, 2, {}};
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4};
  return image;
}

// The casts are unchecked, so T must be the real type of both objects. ExpectRoundTrip asks the
// bundle for the original's own type before it calls this.
template <class T>
void ExpectSameData(const Asset& loaded, const Asset& original) {
  EXPECT_EQ(static_cast<const T&>(loaded).Data(), static_cast<const T&>(original).Data());
}

// One row of the table. The comparison takes base references so that rows of different asset types
// fit in one vector; each function casts down to its own type.
struct Case {
  std::string path;
  AssetPtr original;
  std::function<void(const Asset& loaded, const Asset& original)> same;
};

// Builds new originals on every call, so tests share no objects. Rows may be added anywhere,
// because writer and checker both follow the order of the vector, but a path must not repeat with
// the same type or the writer throws.
std::vector<Case> EveryType() {
  // One texture object serves three rows: the texture itself, the single sprite and the atlas.
  auto texture = std::make_shared<Texture2D>("Checker", Checker());

  // A tree of three levels, Main, Child and Leaf, so that nesting below the first generation is
  // exercised too.
  TemplateNode root;
  root.name = "Main";
  root.layer = 5;
  root.position = {1, 2, 3};
  root.components.push_back({"SpriteRenderer", {{"sprite", "atlas/icons:a"}, {"sortingOrder", 3}}});
  TemplateNode child;
  child.name = "Child";
  child.active = false;
  child.scale = {2, 2, 2};
  child.children.emplace_back().name = "Leaf";
  // The child is copied here, so Leaf has to be attached before this line; later changes to the
  // local would not reach root.
  root.children.push_back(child);

  MaterialData material;
  material.shader = "UI/Default";
  material.floats["_Cutoff"] = 0.5f;
  material.vectors["_Color"] = {1, 0.5f, 0.25f, 1};
  material.textures["_MainTex"] = "checker";
  material.keywords = {"ETC1_EXTERNAL_ALPHA"};

  // The blob text is built with an explicit length of 3 because it begins with a zero byte; from
  // the bare literal the string would end there and be empty.
  return {
      {"Assets/BundleResources/Text/Hello.txt", std::make_shared<TextAsset>("Hello", "héllo\nworld"),
       ExpectSameData<TextAsset>},
      {"assets/bundleresources/data/blob.bytes",
       std::make_shared<TextAsset>("blob", std::string("\0\x01\xff", 3)), ExpectSameData<TextAsset>},
      {"ui/checker.png", texture,
       [](const Asset& l, const Asset& o) {
         EXPECT_EQ(static_cast<const Texture2D&>(l).Pixels(), static_cast<const Texture2D&>(o).Pixels());
       }},
      {"ui/single.png", std::make_shared<Sprite>(texture, SpriteFrame{"single", {0, 0, 1, 2}, 0, 1, 50}),
       [](const Asset& l, const Asset& o) {
         // The loaded sprite has its own texture object, so the textures are compared by pixels
         // and not by pointer.
         const auto& a = static_cast<const Sprite&>(l);
         const auto& b = static_cast<const Sprite&>(o);
         EXPECT_EQ(a.Frame(), b.Frame());
         EXPECT_EQ(a.Texture()->Pixels(), b.Texture()->Pixels());
       }},
      {"atlas/icons.spriteatlas",
       std::make_shared<SpriteAtlas>(
           "icons", texture, std::vector<SpriteFrame>{{"a", {0, 0, 1, 1}}, {"b", {1, 1, 1, 1}, 0, 0, 32}}),
       [](const Asset& l, const Asset& o) {
         const auto& a = static_cast<const SpriteAtlas&>(l);
         const auto& b = static_cast<const SpriteAtlas&>(o);
         EXPECT_EQ(a.Frames(), b.Frames());
         EXPECT_EQ(a.Texture()->Pixels(), b.Texture()->Pixels());
       }},
      {"ui/main.mat", std::make_shared<Material>("main", material), ExpectSameData<Material>},
      {"models/quad.asset",
       std::make_shared<Mesh>("quad", MeshData{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                               {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                               {0, 1, 2, 0, 2, 3}}),
       ExpectSameData<Mesh>},
      {"models/painted.asset",
       std::make_shared<Mesh>("painted", MeshData{.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
                                                  .triangles = {0, 1, 2},
                                                  .colors = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0}},
                                                  .normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
                                                  .tangents = {{1, 0, 0, -1}, {1, 0, 0, -1}, {1, 0, 0, 1}},
                                                  .bounds = {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}}),
       ExpectSameData<Mesh>},
      {"audio/click.wav",
       std::make_shared<AudioClip>("click", AudioClipData{0.5f, 2, 22050, {0.0f, -1.0f, 0.25f}}),
       ExpectSameData<AudioClip>},
      {"audio/theme.ogg", std::make_shared<AudioClip>("theme", AudioClipData{90, 2, 44100, {}, true}),
       ExpectSameData<AudioClip>},
      {"video/intro.mp4", std::make_shared<VideoClip>("intro", VideoClipData{12.5, 640, 360, 30, "\x00mp4"}),
       ExpectSameData<VideoClip>},
      {"fonts/main.ttf", std::make_shared<Font>("main", FontData{"Noto Sans", 24, "ttf-bytes"}),
       ExpectSameData<Font>},
      {"prefabs/main.prefab", std::make_shared<ObjectTemplate>("Main", root), ExpectSameData<ObjectTemplate>},
      {"anim/walk.anim", std::make_shared<AnimationClip>("walk", "curves"), ExpectSameData<AnimationClip>},
      {"anim/hero.controller", std::make_shared<AnimatorController>("hero", "states"),
       ExpectSameData<AnimatorController>},
      {"conf/tuning.asset", std::make_shared<TuningData>("tuning", "k=v"), ExpectSameData<TuningData>},
      {"tiles/grass.asset", std::make_shared<TileBase>("grass", TileBaseData{"sprites/grass.png"}),
       ExpectSameData<TileBase>},
      {"assetbundlemanifest",
       std::make_shared<AssetBundleManifest>(std::vector<ManifestEntry>{{"a_1", {"b_2"}}, {"b_2", {}}}),
       [](const Asset& l, const Asset& o) {
         EXPECT_EQ(static_cast<const AssetBundleManifest&>(l).Entries(),
                   static_cast<const AssetBundleManifest&>(o).Entries());
       }},
  };
}

// Expects a bundle written by Everything from the same cases. A failed ASSERT leaves only this
// helper, so the calling test still goes on to its own check of the error list.
void ExpectRoundTrip(const std::shared_ptr<AssetBundle>& bundle, const std::vector<Case>& cases) {
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->Name(), "everything_abc");
  ASSERT_EQ(bundle->GetAllAssetNames().size(), cases.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The address difference gives the row's index, which works only because c is a reference into
    // the contiguous vector; a loop by value would break it. For row 0,
    // Assets/BundleResources/Text/Hello.txt must be listed as
    // assets/bundleresources/text/hello.txt.
    EXPECT_EQ(bundle->GetAllAssetNames()[&c - cases.data()], AsciiLower(c.path));
    AssetPtr loaded = bundle->LoadAsset(c.path, c.original->Type());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Type(), c.original->Type());
    EXPECT_EQ(loaded->Name(), c.original->Name());
    // If the bundle handed back the original itself, the comparison below would set an object
    // against itself and prove nothing.
    EXPECT_NE(loaded, c.original);
    c.same(*loaded, *c.original);
  }
}

// The bundle name set here is the one ExpectRoundTrip looks for, so the two strings must change
// together.
BundleWriter Everything(const std::vector<Case>& cases) {
  BundleWriter writer("everything_abc");
  for (const auto& c : cases) writer.Add(c.path, *c.original);
  return writer;
}

TEST_F(BundleTest, EveryAssetTypeSurvivesAPlainFileWithAPrefix) {
  const auto cases = EveryType();
  // Seven filler bytes precede the bundle and the load passes offset 7, so the two numbers must
  // agree. The 0 between them is the checksum argument, with which no match is demanded.
  Everything(cases).Write(dir / "everything_abc", PrefixBytes(7));
  ExpectRoundTrip(AssetBundle::LoadFromFile(Path("everything_abc"), 0, 7), cases);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BundleTest, EveryAssetTypeSurvivesAJarPathAtAnOffset) {
  const auto cases = EveryType();
  // The file lies under pkg without an assets folder; WritePackageZip adds that folder in the
  // entry name, which is why the jar path has assets/ and this path does not.
  Everything(cases).Write(dir / "pkg/Bundles/Android/ui/everything_abc", PrefixBytes(3, 9));
  WritePackageZip(dir / "pkg", dir / "base.apk");
  const std::string jar = "jar:file://" + Path("base.apk") + "!/assets/Bundles/Android/ui/everything_abc";
  // Offset 3 counts from the start of the entry's data, not from the start of the archive.
  ExpectRoundTrip(AssetBundle::LoadFromFile(jar, 0, 3), cases);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BundleTest, PngTexturesAreDecodedWhenLoaded) {
  BundleWriter writer("png_1");
  // The writer gets encoded PNG bytes here instead of a Texture2D, so equal pixels at the end mean
  // that the image was decoded somewhere on the way.
  writer.AddPngTexture("ui/bg.png", "bg", EncodePng(Checker()));
  writer.Write(dir / "png_1");
  auto bundle = AssetBundle::LoadFromFile(Path("png_1"));
  ASSERT_NE(bundle, nullptr);
  // The bare file name is enough to find ui/bg.png; neither folder nor extension is given.
  auto texture = bundle->LoadAsset<Texture2D>("bg");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Pixels(), Checker());
}

// Unset fields as a template tool writes them: a null reference, null list entries, a null
// number, or no fields at all.
TEST_F(BundleTest, TemplatesWithNullFieldsLoadAsWritten) {
  // The JSON library makes an object of a braced list only if each element is a pair that starts
  // with a string. So {nullptr, "tiles/grass"} stays an array of two, while {{"mapData", nullptr}}
  // becomes an object.
  const nlohmann::json cases[] = {
      {{"mapData", nullptr}},
      {{"tileBaseList", {nullptr, "tiles/grass"}}},
      {{"width", nullptr}, {"height", 4}},
      nullptr,
  };
  BundleWriter writer("unset_1");
  std::vector<TemplateNode> written;
  for (const auto& fields : cases) {
    // The reference holds only until the vector grows again, so it is not kept beyond this pass.
    TemplateNode& root = written.emplace_back();
    // The size already counts the node just added, so the names run from Map1 to Map4.
    root.name = "Map" + std::to_string(written.size());
    root.components.push_back({"LoadMap", fields});
    writer.Add("prefabs/" + AsciiLower(root.name) + ".prefab", ObjectTemplate(root.name, root));
  }
  writer.Write(dir / "unset_1");
  auto bundle = AssetBundle::LoadFromFile(Path("unset_1"));
  ASSERT_NE(bundle, nullptr);
  for (const auto& original : written) {
    SCOPED_TRACE(original.components[0].fields.dump());
    auto loaded = bundle->LoadAsset<ObjectTemplate>(original.name);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Data(), original);
  }
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zt::platform::testing

namespace zt::platform::testing {
namespace {

// Fields that are neither a map nor null: the writer refuses to store them and the reader refuses
// a payload holding them, both naming the object and the component.
TEST(ObjectTemplatePayload, FieldsOfAnotherKindAreRefusedByWriterAndReader) {
  const nlohmann::json cases[] = {nlohmann::json::array({1, 2}), 3, "width", true};
  TemplateNode root;
  root.name = "Map";
  root.components.push_back({"LoadMap", nlohmann::json::object()});
  // A valid payload that serves as the base for the altered ones below, since the writer will not
  // produce a bad one.
  const std::string good = EncodePayload(ObjectTemplate("map", root));
  for (const auto& fields : cases) {
    SCOPED_TRACE(fields.dump());
    TemplateNode bad = root;
    bad.components[0].fields = fields;
    // Caught by hand because the message is examined as well. It must name the node, 'Map', and
    // not the asset, which is called map in lower case.
    try {
      EncodePayload(ObjectTemplate("map", bad));
      ADD_FAILURE() << "written";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("'Map', component LoadMap"), std::string::npos) << e.what();
    }
    // The reader is tested by decoding the good payload as CBOR, replacing one field and encoding
    // it again. This depends on the payload being a bare CBOR document with components at its top
    // level.
    auto doc = nlohmann::json::from_cbor(good);
    doc["components"][0]["fields"] = fields;
    const auto bytes = nlohmann::json::to_cbor(doc);
    try {
      DecodePayload(AssetType::ObjectTemplate, "map", std::string(bytes.begin(), bytes.end()));
      ADD_FAILURE() << "read";
    } catch (const BundleFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("'Map', component LoadMap"), std::string::npos) << e.what();
    }
  }
}

TEST(ObjectTemplatePayload, DeepTreesLoadUpToTheNestingLimit) {
  const auto chain = [](int depth) {
    TemplateNode root;
    // The pointer walks down one child at a time. It stays valid because each children vector
    // receives a single element and is never grown afterwards. A depth of 2 gives n0, n1 and an
    // unnamed last node, so depth + 1 nodes in all.
    TemplateNode* node = &root;
    for (int i = 0; i < depth; ++i) {
      node->name = "n" + std::to_string(i);
      node = &node->children.emplace_back();
    }
    return ObjectTemplate("deep", root);
  };
  // The limit lies somewhere between the two depths used: 200 must pass through both encoder and
  // decoder, and 300 must already be refused by the encoder.
  const ObjectTemplate ok = chain(200);
  auto loaded =
      AssetCast<ObjectTemplate>(DecodePayload(AssetType::ObjectTemplate, "deep", EncodePayload(ok)));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Data(), ok.Data());
  EXPECT_THROW(EncodePayload(chain(300)), std::invalid_argument)
      << "the builder must not write what cannot load";
}

}  // namespace
}  // namespace zt::platform::testing
