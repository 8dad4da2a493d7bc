// The stored form of a baked animation: a round trip through a bundle, the defaults of missing
// fields, refusals naming their cause, and one decoded animation per loaded asset.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gpuskinning/gpu_skin_animation_codec.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/builder.hpp"
#include "skin_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zt::gpuskinning {
namespace {

using nlohmann::json;

// The 4x4 identity as a flat array of 16 numbers, the form a well-formed matrix has in the
// document.
json MatrixOf() {
  return json::array({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

// A four-bone animation with many fields set away from their defaults, so a field lost by the
// encoder or the decoder shows up as a difference. The fixture's animation is copied first, so
// each call returns an independent value that the caller may change.
GpuSkinAnimation Rich() {
  GpuSkinAnimation anim = *testing::Animation("walker-guid", 4, 16, 8);
  anim.rootBoneIndex = 2;
  anim.bones[1].bindpose = testing::Pose(3);
  anim.bones[1].parentBoneIndex = 0;
  anim.bones[0].childrenBonesIndices = {1, 2};
  anim.bones[3].name = "hand";
  anim.bones[3].guid = "hand-guid";
  anim.bones[3].isExposed = true;
  anim.bounds = {{0, 1, 0}, {2, 3, 4}};
  anim.sphereRadius = 1.5f;
  // The empty middle path stands for a level without a mesh: it must keep its slot, so that the
  // third path stays at index 2.
  anim.lodMeshPaths = {"meshes/lod1.mesh", "", "meshes/lod3.mesh"};
  GpuSkinClip& clip = anim.clips[0];
  clip.wrapMode = 1;
  clip.individualDifferenceEnabled = true;
  clip.events = {{3, 7, "step"}, {1, 0, "never"}};
  clip.frames[0].rootMotionDeltaPositionQ = glm::quat(0.5f, 0.5f, 0.5f, 0.5f);
  clip.frames[0].rootMotionDeltaPositionL = 0.25f;
  // Frame 1 becomes a sparse frame: no full matrix list, only one matrix, meant for bone 2. The
  // two small lists run in parallel, entry i of the index list naming the bone of matrix i.
  clip.frames[1].matrices.clear();
  clip.frames[1].smallMatricesIndex = {2};
  clip.frames[1].smallMatrices = {testing::Pose(5)};
  return anim;
}

// Compares the stored fields exactly, floats included, so the values must survive encoding without
// rounding. lodMeshes is left out because those pointers are resolved on decoding; the round-trip
// test checks them itself. A new stored field needs a line here, or its loss goes unnoticed.
void ExpectSame(const GpuSkinAnimation& a, const GpuSkinAnimation& b) {
  EXPECT_EQ(a.guid, b.guid);
  EXPECT_EQ(a.rootBoneIndex, b.rootBoneIndex);
  // The size checks are ASSERTs because the loops index both sides by the first one's size; a
  // mismatch returns from this helper instead of reading past the end.
  ASSERT_EQ(a.bones.size(), b.bones.size());
  for (std::size_t i = 0; i < a.bones.size(); ++i) {
    EXPECT_EQ(a.bones[i].bindpose, b.bones[i].bindpose);
    EXPECT_EQ(a.bones[i].parentBoneIndex, b.bones[i].parentBoneIndex);
    EXPECT_EQ(a.bones[i].childrenBonesIndices, b.bones[i].childrenBonesIndices);
    EXPECT_EQ(a.bones[i].name, b.bones[i].name);
    EXPECT_EQ(a.bones[i].guid, b.bones[i].guid);
    EXPECT_EQ(a.bones[i].isExposed, b.bones[i].isExposed);
  }
  ASSERT_EQ(a.clips.size(), b.clips.size());
  for (std::size_t c = 0; c < a.clips.size(); ++c) {
    const auto &x = a.clips[c], &y = b.clips[c];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.length, y.length);
    EXPECT_EQ(x.fps, y.fps);
    EXPECT_EQ(x.wrapMode, y.wrapMode);
    EXPECT_EQ(x.pixelSegmentation, y.pixelSegmentation);
    EXPECT_EQ(x.rootMotionEnabled, y.rootMotionEnabled);
    EXPECT_EQ(x.individualDifferenceEnabled, y.individualDifferenceEnabled);
    ASSERT_EQ(x.events.size(), y.events.size());
    for (std::size_t e = 0; e < x.events.size(); ++e) {
      EXPECT_EQ(x.events[e].frameIndex, y.events[e].frameIndex);
      EXPECT_EQ(x.events[e].eventId, y.events[e].eventId);
      EXPECT_EQ(x.events[e].eventName, y.events[e].eventName);
    }
    ASSERT_EQ(x.frames.size(), y.frames.size());
    for (std::size_t f = 0; f < x.frames.size(); ++f) {
      EXPECT_EQ(x.frames[f].matrices, y.frames[f].matrices);
      EXPECT_EQ(x.frames[f].smallMatrices, y.frames[f].smallMatrices);
      EXPECT_EQ(x.frames[f].smallMatricesIndex, y.frames[f].smallMatricesIndex);
      EXPECT_EQ(x.frames[f].rootMotionDeltaPositionQ, y.frames[f].rootMotionDeltaPositionQ);
      EXPECT_EQ(x.frames[f].rootMotionDeltaPositionL, y.frames[f].rootMotionDeltaPositionL);
      EXPECT_EQ(x.frames[f].rootMotionDeltaRotation, y.frames[f].rootMotionDeltaRotation);
    }
  }
  EXPECT_EQ(a.bounds.center, b.bounds.center);
  EXPECT_EQ(a.bounds.size, b.bounds.size);
  EXPECT_EQ(a.textureWidth, b.textureWidth);
  EXPECT_EQ(a.textureHeight, b.textureHeight);
  EXPECT_EQ(a.lodDistances, b.lodDistances);
  EXPECT_EQ(a.lodMeshPaths, b.lodMeshPaths);
  EXPECT_EQ(a.sphereRadius, b.sphereRadius);
}

TEST(AnimationCodec, RoundTripsThroughABundleAndResolvesLodMeshes) {
  zt::testing::TempDir dir;
  const GpuSkinAnimation anim = Rich();
  platform::TuningData asset("walker", EncodeGpuSkinAnimation(anim));
  const std::string file = (dir.Path() / "units").string();
  platform::BundleWriter("units").Add("anims/walker.asset", asset).Write(file);
  auto bundle = platform::AssetBundle::LoadFromFile(file);
  ASSERT_TRUE(bundle);
  auto loaded = bundle->LoadAsset<platform::TuningData>("anims/walker.asset");
  ASSERT_TRUE(loaded);

  std::map<std::string, std::shared_ptr<platform::Mesh>> meshes = {
      {"meshes/lod1.mesh", std::make_shared<platform::Mesh>("lod1")},
      {"meshes/lod3.mesh", std::make_shared<platform::Mesh>("lod3")}};
  std::vector<std::string> asked;
  // The resolver records each path it is asked for. meshes.at throws on an unknown key, so a call
  // for the empty path would end the test.
  auto decoded = DecodeGpuSkinAnimation(loaded->Data(), [&](const std::string& path) {
    asked.push_back(path);
    return meshes.at(path);
  });
  ExpectSame(*decoded, anim);
  EXPECT_EQ(asked, (std::vector<std::string>{"meshes/lod1.mesh", "meshes/lod3.mesh"}));
  // Three paths give three slots: the first holds the mesh resolved for it, and the empty path
  // leaves a null at index 1 instead of closing the gap.
  ASSERT_EQ(decoded->lodMeshes.size(), 3u);
  EXPECT_EQ(decoded->lodMeshes[0], meshes["meshes/lod1.mesh"]);
  EXPECT_EQ(decoded->lodMeshes[1], nullptr);
  EXPECT_EQ(decoded->clips[0].FrameCount(), 10);
  // Unload(true) also destroys the loaded asset, so it comes after the last use of its data.
  bundle->Unload(true);
}

TEST(AnimationCodec, MissingFieldsTakeTheDataModelsDefaults) {
  // The one bone and the one frame are empty objects, so what is read below comes from defaults.
  // The document lists no LOD meshes, so a null resolver is enough.
  auto anim = DecodeGpuSkinAnimation(
      R"({"type": "GpuSkinAnimation", "bones": [{}], "clips": [{"name": "idle", "frames": [{}]}]})", nullptr);
  EXPECT_EQ(anim->sphereRadius, 1.0f);
  EXPECT_EQ(anim->bones[0].parentBoneIndex, -1);
  EXPECT_EQ(anim->bones[0].bindpose, glm::mat4(1.0f));
  EXPECT_FALSE(anim->bones[0].isExposed);
  EXPECT_EQ(anim->clips[0].wrapMode, 0);
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  EXPECT_EQ(anim->clips[0].frames[0].rootMotionDeltaRotation, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(anim->clips[0].frames[0].matrices.empty());
  EXPECT_TRUE(anim->lodMeshes.empty());
}

TEST(AnimationCodec, RefusesBadDocumentsNamingTheCause) {
  // Each broken document starts from a valid encoding and has one value changed, so the refusal
  // can only come from that value.
  json sparse = json::parse(EncodeGpuSkinAnimation(Rich()));
  // Four bones have the indices 0 to 3, which makes 4 the first one out of range.
  sparse["clips"][0]["frames"][1]["smallMatricesIndex"] = {4};
  json unequal = json::parse(EncodeGpuSkinAnimation(Rich()));
  // Both indices are in range; what is wrong is their number, two for the frame's single matrix.
  unequal["clips"][0]["frames"][1]["smallMatricesIndex"] = {0, 1};
  json manyBones = {{"type", "GpuSkinAnimation"}, {"bones", json::array()}};
  // The <= adds kMaxBones + 1 bones, one more than the limit allows.
  for (std::size_t i = 0; i <= kMaxBones; ++i) manyBones["bones"].push_back(json::object());
  json hugeExpansion = {{"type", "GpuSkinAnimation"}, {"bones", json::array()}, {"clips", json::array()}};
  // Here the bone count stays within the limit and the total is what is refused. The document
  // stores only 1100 matrices, one per frame, but 1100 frames of 1024 bones expand to 1,126,400.
  for (int i = 0; i < 1024; ++i) hugeExpansion["bones"].push_back(json::object());
  json frames = json::array();
  for (int i = 0; i < 1100; ++i)
    frames.push_back({{"smallMatricesIndex", {0}}, {"smallMatrices", {MatrixOf()}}});
  hugeExpansion["clips"].push_back({{"name", "big"}, {"frames", frames}});

  // Each cause is a part of the expected message, so the wording around it may change. The 200
  // nested arrays are well-formed JSON and must still be refused as a document.
  const struct {
    std::string document;
    const char* cause;
  } cases[] = {
      {sparse.dump(), "clip \"A\" frame 1: sparse bone index 4"},
      {unequal.dump(), "clip \"A\" frame 1: 2 sparse bone indices for 1 matrices"},
      {R"({"type": "CameraSetting"})", "\"type\" is not"},
      {R"([1, 2])", "expected an object"},
      {R"({"type": "GpuSkinAnimation", "bones": [{"bindpose": [1, 2, 3]}]})",
       "bone 0: \"bindpose\" must be 16 numbers"},
      {R"({"type": "GpuSkinAnimation", "clips": [{"name": "run", "frames": [{"matrices": [["x"]]}]}]})",
       "clip \"run\" frame 0: \"matrices\" must be 16 numbers"},
      {R"({"type": "GpuSkinAnimation", "rootBoneIndex": 1.5})", "\"rootBoneIndex\" must be a whole number"},
      {R"({"type": "GpuSkinAnimation", "textureWidth": 99999999999})", "a 32-bit whole number"},
      {R"({"type": "GpuSkinAnimation", "lodMeshes": [3]})", "\"lodMeshes\" holds"},
      {std::string(200, '[') + std::string(200, ']'), "document"},
      {"not json", "document"},
      {manyBones.dump(), "more than 1024"},
      {hugeExpansion.dump(), "bone matrices over all frames"},
  };
  for (const auto& c : cases) {
    try {
      DecodeGpuSkinAnimation(c.document, nullptr);
      // Reached only when the decoder returned without throwing. The failure is non-fatal, so the
      // remaining cases still run; an exception of another type leaves the loop and fails the
      // test.
      ADD_FAILURE() << "accepted: " << c.cause;
    } catch (const GpuSkinAnimationError& e) {
      EXPECT_NE(std::string(e.what()).find(c.cause), std::string::npos) << e.what();
    }
  }
}

TEST(AnimationCache, OneDecodedAnimationPerLoadedAsset) {
  int resolved = 0;
  GpuSkinAnimationCache cache([&](const std::string&) {
    ++resolved;
    return std::make_shared<platform::Mesh>("lod");
  });
  auto asset = std::make_shared<platform::TuningData>("walker", EncodeGpuSkinAnimation(Rich()));
  auto first = cache.Get(asset);
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.Get(asset), first);
  // Two non-empty mesh paths mean two resolver calls; a second decode on the repeated Get would
  // have made it four.
  EXPECT_EQ(resolved, 2);

  // Same name and same bytes in a different object: entries belong to the asset object, not to its
  // name or content.
  auto other = std::make_shared<platform::TuningData>("walker", EncodeGpuSkinAnimation(Rich()));
  EXPECT_NE(cache.Get(other), first);  // another asset, another animation
  EXPECT_EQ(cache.Count(), 2);

  // The asset is destroyed while this test still holds its pointer, so the cache has to notice the
  // destroyed state and not just a released reference.
  asset->Destroy();
  EXPECT_EQ(cache.Get(asset), nullptr);
  EXPECT_EQ(cache.Count(), 1);
  // This drops the test's reference to the second asset. After the next Get its entry must be gone
  // too, although that call passes null.
  other.reset();
  EXPECT_EQ(cache.Get(nullptr), nullptr);
  EXPECT_EQ(cache.Count(), 0);

  // An empty object lacks the type field, so decoding throws out of Get, and the failed asset must
  // leave no entry behind.
  auto bad = std::make_shared<platform::TuningData>("bad", "{}");
  EXPECT_THROW(cache.Get(bad), GpuSkinAnimationError);
  EXPECT_EQ(cache.Count(), 0);
}

}  // namespace
}  // namespace zt::gpuskinning
