/*
 * Feeds damaged, forged and unreadable input to the bundle loader, the payload codec and the CBOR
 * readers, and checks how each refuses it. A source that cannot be loaded gives a null bundle and
 * one error line on the console, while the codec and the readers throw BundleFormatError. The
 * bundle tests write their input into the fixture's temporary folder and load it back through
 * AssetBundle. They share one console, so it is cleared before a load whose errors are counted.
 * The payload and CBOR tests work on strings in memory and need no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bundle_test_support.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/builder_fixtures.hpp"
#include "platform/assets/builder_zip.hpp"
#include "platform/assets/cbor_document.hpp"
#include "platform/assets/cbor_reader.hpp"
#include "platform/assets/manifest.hpp"
#include "platform/assets/payload_codec.hpp"
#include "platform/assets/texture.hpp"
#include "support/forged_zip.hpp"

namespace zt::platform::testing {
namespace {

// The prefix comes before the bundle in the result, so the caller must load it at an offset equal
// to the prefix's length. Two assets of different types keep the bundle short enough for the tests
// that try it byte by byte.
std::string SmallBundle(std::string_view prefix = {}) {
  BundleWriter writer("small_1");
  writer.Add("a.txt", TextAsset("a", "hello"));
  writer.Add("b.png", Texture2D("b", SolidImage(1, 1, 1, 2, 3)));
  return writer.Bytes(prefix);
}

class CorruptBundle : public BundleTest {
 protected:
  // Writes `bytes`, loads it at `offset`, and expects none with exactly one error line.
  void ExpectNone(const std::string& bytes, std::uint64_t offset, const std::string& what) {
    // The same file name is reused for every input, so each call overwrites the bytes of the call
    // before.
    WriteFileAtomically(dir / "f", bytes);
    Console().ClearEntries();
    auto bundle = AssetBundle::LoadFromFile(Path("f"), 0, offset);
    EXPECT_EQ(bundle, nullptr) << what;
    EXPECT_EQ(Errors().size(), 1u) << what;
    // A refused bundle must not stay registered either. The list is shared by the whole process,
    // so this also depends on no earlier bundle being alive.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty()) << what;
  }
};

TEST_F(CorruptBundle, EveryTruncationLoadsAsNone) {
  const std::string full = SmallBundle(PrefixBytes(3));
  // The full length is left out because the whole bundle is valid. Lengths 0 to 2 end inside the
  // prefix, so offset 3 lies past the end of the file, and length 3 leaves an empty bundle at the
  // offset.
  for (std::size_t keep = 0; keep < full.size(); ++keep)
    ExpectNone(full.substr(0, keep), 3, "kept " + std::to_string(keep));
}

TEST_F(CorruptBundle, EveryFlippedByteLoadsAsNone) {
  const std::string full = SmallBundle();
  for (std::size_t at = 0; at < full.size(); ++at) {
    // One flip of the lowest bit and one of the highest. XOR with a non-zero mask changes the byte
    // whatever it held, so the damaged copy never equals the valid bundle.
    for (unsigned char mask : {0x01, 0x80}) {
      std::string damaged = full;
      damaged[at] = static_cast<char>(damaged[at] ^ mask);
      ExpectNone(damaged, 0, "byte " + std::to_string(at));
    }
  }
}

TEST_F(CorruptBundle, BuilderFixturesAndBadOffsetsLoadAsNone) {
  const std::string prefix = PrefixBytes(4);
  const std::string good = SmallBundle(prefix);
  // The damage helpers get the offset 4 so that they can tell the bundle from its prefix. The
  // offset cases use undamaged bytes, so there the wrong start alone must cause the refusal. One
  // trailing byte is enough to refuse a bundle.
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t offset;
  } cases[] = {
      {"truncated", DamageBundle(good, BundleDamage::Truncated, 4), 4},
      {"wrong magic", DamageBundle(good, BundleDamage::WrongMagic, 4), 4},
      {"wrong version", DamageBundle(good, BundleDamage::WrongVersion, 4), 4},
      {"flipped byte", DamageBundle(good, BundleDamage::FlippedByte, 4), 4},
      {"offset one short", good, 3},
      {"offset one long", good, 5},
      {"no offset", good, 0},
      {"offset past the end", good, good.size() + 1},
      {"offset at the end", good, good.size()},
      {"empty file", "", 0},
      {"trailing bytes", good + "x", 4},
  };
  for (const auto& c : cases) ExpectNone(c.bytes, c.offset, c.what);
  // The counterpart to the cases above: the same bytes load at offset 4, so the refusals do not
  // come from a broken builder.
  WriteFileAtomically(dir / "f", good);
  EXPECT_NE(AssetBundle::LoadFromFile(Path("f"), 0, 4), nullptr) << "only the right offset loads";
}

TEST_F(BundleTest, UnreadableSourcesLoadAsNoneWithAnError) {
  // The folder is zipped into base.apk, where the bundle is reached as assets/Bundles/Android/z_1.
  // The last check of the test relies on that path.
  BundleWriter("z_1").Add("a.txt", TextAsset("a", "a")).Write(dir / "pkg/Bundles/Android/z_1");
  WritePackageZip(dir / "pkg", dir / "base.apk");
  WriteFileAtomically(dir / "notzip.apk", "plain text");
  // Entries whose headers claim far more than the archive holds: refused before any allocation.
  const std::string entry = "assets/Bundles/Android/z_1";
  // 0xFFFFFFFE is one below the value that marks a zip64 size in a 32-bit field, so this is still
  // an ordinary size of almost 4 GiB for an entry with four bytes of data.
  WriteFileAtomically(dir / "claims4g.apk",
                      zt::testing::ForgedZip({.name = entry, .data = "tiny", .declaredSize = 0xFFFFFFFEull}));
  // 2^63 needs the zip64 form because it does not fit in 32 bits. It is also one more than a
  // signed 64-bit integer can hold.
  WriteFileAtomically(
      dir / "claims2e63.apk",
      zt::testing::ForgedZip(
          {.name = entry, .data = "tiny", .declaredSize = std::uint64_t{1} << 63, .zip64 = true}));
  // A modest lie: 1 MiB declared for four bytes. The size is plausible by itself and is wrong only
  // when compared with the archive.
  WriteFileAtomically(dir / "claimsmore.apk",
                      zt::testing::ForgedZip({.name = entry, .data = "tiny", .declaredSize = 1 << 20}));
  const std::string apk = Path("base.apk");
  for (const std::string& path :
       {Path("missing"), dir.Path().string(), "jar:file://" + apk + "!/assets/Bundles/Android/nope",
        "jar:file://" + Path("none.apk") + "!/assets/Bundles/Android/z_1",
        "jar:file://" + Path("notzip.apk") + "!/assets/x", "jar:" + apk, "jar:file://" + apk + "!/",
        "jar:file://" + Path("claims4g.apk") + "!/" + entry,
        "jar:file://" + Path("claims2e63.apk") + "!/" + entry,
        "jar:file://" + Path("claimsmore.apk") + "!/" + entry}) {
    SCOPED_TRACE(path);
    Console().ClearEntries();
    EXPECT_EQ(AssetBundle::LoadFromFile(path), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
  }
  // The right URL into the same archive still loads, so the refusals above are not caused by the
  // archive or the URL form as such.
  EXPECT_NE(AssetBundle::LoadFromFile("jar:file://" + apk + "!/assets/Bundles/Android/z_1"), nullptr);
}

// The bundle file itself is well formed, so loading it succeeds. The damage shows only when a bad
// asset is asked for, and it costs that asset alone.
TEST_F(BundleTest, DamagedPayloadLoadsAsNoneButTheRestOfTheBundleWorks) {
  BundleWriter writer("p_1");
  writer.Add("good.txt", TextAsset("good", "ok"));
  // These bytes are stored as the payload without going through the encoder, so decoding the
  // document is what fails.
  writer.AddRaw("bad.png", AssetType::Texture2D, "bad", "\xff\x00 not cbor");
  // Here the failure lies one level deeper, in the image decoder, whose reason must reach the
  // console.
  writer.AddPngTexture("notpng.png", "notpng", "not a png");
  writer.Write(dir / "p_1");
  auto bundle = AssetBundle::LoadFromFile(Path("p_1"));
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("bad"), nullptr);
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("notpng"), nullptr);
  // One error for each failed load, in the order of the calls, so index 1 belongs to "notpng". The
  // check must stop the test on failure because the next lines use that index.
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_NE(Errors()[1].find("notpng"), std::string::npos) << Errors()[1];
  EXPECT_NE(Errors()[1].find("not a PNG or JPEG image"), std::string::npos) << "the decoder's reason";
  // The two damaged assets are left out instead of failing the whole call. It runs after the error
  // count, so anything it logs does not disturb that count.
  EXPECT_EQ(bundle->LoadAllAssets().size(), 1u);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("good")->Text(), "ok");
}

// Payloads are read only after the checksum passed, but a bad writer must still not crash them.
TEST(PayloadCodec, EveryTruncatedPayloadIsAFormatErrorOrAValidAsset) {
  auto texture = std::make_shared<Texture2D>("t", SolidImage(2, 2, 5, 6, 7));
  TemplateNode node;
  node.name = "root";
  node.children.emplace_back().name = "kid";
  node.components.push_back({"SpriteRenderer", {{"sortingOrder", 1}}});
  MeshData mesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 2}};
  // One asset for each payload layout under test. The mesh appears twice, once with the optional
  // colours, normals, tangents and bounds, so that cuts inside those fields are tried too.
  std::vector<std::shared_ptr<Asset>> assets = {
      texture,
      std::make_shared<Sprite>(texture, SpriteFrame{"s", {0, 0, 1, 1}}),
      std::make_shared<SpriteAtlas>("at", texture, std::vector<SpriteFrame>{{"a", {0, 0, 1, 1}}}),
      std::make_shared<Mesh>("m", mesh),
      std::make_shared<Mesh>("shaded", MeshData{.vertices = mesh.vertices,
                                                .triangles = mesh.triangles,
                                                .colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}},
                                                .normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                                .tangents = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}},
                                                .bounds = {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}}),
      std::make_shared<TileBase>("tile", TileBaseData{"tiles/land.png"}),
      std::make_shared<AudioClip>("c", AudioClipData{1, 1, 8000, {0.5f}}),
      std::make_shared<ObjectTemplate>("o", node),
      std::make_shared<AssetBundleManifest>(std::vector<ManifestEntry>{{"a", {"b"}}}),
  };
  for (const auto& asset : assets) {
    const std::string payload = EncodePayload(*asset);
    for (std::size_t keep = 0; keep < payload.size(); ++keep) {
      try {
        // A cut payload may still decode or may throw BundleFormatError. A null result fails the
        // check, and any other exception leaves the loop and fails the test.
        EXPECT_NE(DecodePayload(asset->Type(), "x", payload.substr(0, keep)), nullptr);
      } catch (const BundleFormatError&) {
      }
    }
    // Outside the try block on purpose: for the complete payload a format error is a failure.
    EXPECT_NE(DecodePayload(asset->Type(), "x", payload), nullptr);
  }
}

TEST(PayloadCodec, InconsistentDataIsRejected) {
  // The encoder has to write inconsistent data as given. Only DecodePayload stands inside
  // EXPECT_THROW below, so an encoder that threw would fail the test.
  const auto mesh = [](MeshData data) { return EncodePayload(Mesh("m", std::move(data))); };
  const auto audio = [](AudioClipData data) { return EncodePayload(AudioClip("a", std::move(data))); };
  // Builds documents that the asset types cannot hold, such as a width that is a float or does not
  // fit an int.
  const auto cbor = [](const nlohmann::json& doc) {
    const auto bytes = nlohmann::json::to_cbor(doc);
    return std::string(bytes.begin(), bytes.end());
  };
  // An empty byte string, not an empty array, so the pixel field has a proper type. With height 0
  // the pixel count is 0 and matches it, which leaves the width as the only fault. For example,
  // 2^40 cut to 32 bits would be 0 and would pass as a valid empty image.
  const nlohmann::json noPixels = nlohmann::json::binary_t{};
  struct Case {
    const char* what;
    AssetType type;
    std::string payload;
  } cases[] = {
      {"triangle index past the vertices", AssetType::Mesh, mesh({{{0, 0, 0}}, {}, {0, 0, 1}})},
      {"partial triangle", AssetType::Mesh, mesh({{{0, 0, 0}}, {}, {0, 0}})},
      {"uv count", AssetType::Mesh, mesh({{{0, 0, 0}}, {{0, 0}, {1, 1}}, {}})},
      {"colour count", AssetType::Mesh,
       mesh({.vertices = {{0, 0, 0}}, .colors = {{1, 1, 1, 1}, {1, 1, 1, 1}}})},
      {"normal count", AssetType::Mesh, mesh({.vertices = {{0, 0, 0}, {1, 0, 0}}, .normals = {{0, 1, 0}}})},
      {"tangent count", AssetType::Mesh,
       mesh({.vertices = {{0, 0, 0}}, .tangents = {{1, 0, 0, 1}, {1, 0, 0, 1}}})},
      {"no channels", AssetType::AudioClip, audio({1, 0, 8000, {}})},
      {"negative audio length", AssetType::AudioClip, audio({-1, 1, 8000, {}})},
      {"audio length not a number", AssetType::AudioClip, audio({std::nanf(""), 1, 8000, {}})},
      {"endless audio length", AssetType::AudioClip, audio({HUGE_VALF, 1, 8000, {}})},
      {"texture of another type", AssetType::Texture2D, EncodePayload(Material("m", {}))},
      {"not a document", AssetType::Material, "\x01"},
      {"size as a float", AssetType::Texture2D, cbor({{"w", 1e30}, {"h", 0}, {"rgba", noPixels}})},
      {"size past int", AssetType::Texture2D, cbor({{"w", 1ull << 40}, {"h", 0}, {"rgba", noPixels}})},
      {"negative size", AssetType::Texture2D, cbor({{"w", -1}, {"h", 0}, {"rgba", noPixels}})},
      {"negative triangle index", AssetType::Mesh,
       cbor({{"vertices", {{0, 0, 0}}}, {"uv", nlohmann::json::array()}, {"triangles", {-1, 0, 0}}})},
  };
  for (const auto& c : cases)
    EXPECT_THROW(DecodePayload(c.type, "x", c.payload), BundleFormatError) << c.what;
}

}  // namespace
}  // namespace zt::platform::testing

namespace zt::platform::testing {
namespace {

// 0x81 opens a CBOR array of one item and the final zero byte is the integer 0. Depth 2 gives 81
// 81 00, which is [[0]].
std::string NestedArrays(std::size_t depth) {
  return std::string(depth, '\x81') + '\x00';
}

// The limit is inclusive: kMaxCborDepth levels are read and one more is refused. The million
// levels stand for input that would overflow the stack of a recursive reader without a limit, both
// directly and through the payload codec.
TEST(CborDocument, NestingIsLimitedInsteadOfExhaustingTheStack) {
  EXPECT_NO_THROW(ReadCbor(NestedArrays(kMaxCborDepth)));
  EXPECT_THROW(ReadCbor(NestedArrays(kMaxCborDepth + 1)), BundleFormatError);
  EXPECT_THROW(ReadCbor(NestedArrays(1000000)), BundleFormatError);
  EXPECT_THROW(DecodePayload(AssetType::ObjectTemplate, "deep", NestedArrays(1000000)), BundleFormatError);
  EXPECT_THROW(ReadCbor(""), BundleFormatError);
  // The length 2 is given because the literal contains a zero byte that would otherwise end it.
  // 0xa0 is a complete empty map, so the second byte is left over.
  EXPECT_THROW(ReadCbor(std::string("\xa0\x00", 2)), BundleFormatError) << "bytes after the document";
}

// A CBOR head of `major` type whose length or count takes eight bytes: what a forged document
// declares to make its reader allocate before any data is there.
std::string HeadOf(std::uint8_t major, std::uint64_t value) {
  // The top three bits hold the major type, and 27 in the low five says that an eight-byte value
  // follows, highest byte first. Major type 2 gives 0x5B.
  std::string head(1, static_cast<char>((major << 5) | 27));
  for (int shift = 56; shift >= 0; shift -= 8) head.push_back(static_cast<char>(value >> shift));
  return head;
}

TEST(CborDocument, DeclaredLengthsPastTheDataAreRefusedByBothReaders) {
  constexpr std::uint64_t kHuge = std::uint64_t{1} << 62;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The strings and containers have a little valid data behind the head, so the declared length is
  // what is wrong. The largest 64-bit length would wrap round if it were added to a read position.
  // The last case keeps 5 of the head's 9 bytes.
  const Case cases[] = {
      {"byte string of 2^62 bytes", HeadOf(2, kHuge) + "abc"},
      {"text string of 2^62 bytes", HeadOf(3, kHuge) + "abc"},
      {"array of 2^62 items", HeadOf(4, kHuge) + "\x01"},
      {"map of 2^62 pairs", HeadOf(5, kHuge) + "\x61k\x01"},
      {"byte string of the largest length", HeadOf(2, ~std::uint64_t{0})},
      {"head cut short", HeadOf(2, kHuge).substr(0, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ReadCbor(c.bytes), BundleFormatError);
    CborReader reader(c.bytes);
    // The major type picks the call: 0x5B >> 5 is 2 and goes to Bytes, text goes to Text, and
    // arrays and maps are walked by Skip. The cast matters where char is signed, because 0x9B
    // would otherwise be negative and shift to a negative number.
    EXPECT_THROW(
        {
          switch (static_cast<unsigned char>(c.bytes[0]) >> 5) {
            case 2:
              reader.Bytes();
              break;
            case 3:
              reader.Text();
              break;
            default:
              reader.Skip();
              break;
          }
        },
        BundleFormatError);
  }
}

}  // namespace
}  // namespace zt::platform::testing
