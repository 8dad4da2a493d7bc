// The live-asset list: who is in it, with which kind, type name and payload size.
#include "platform/assets/live_assets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform {
namespace {

// The listed assets whose name starts with `prefix`: other tests' assets may be alive too.
std::vector<LiveAsset> Listed(const std::string& prefix) {
  std::vector<LiveAsset> found;
  // Matches keep the order of the full list, which the test below relies on when it compares by
  // index.
  for (LiveAsset& asset : LiveAssets())
    if (asset.name.starts_with(prefix)) found.push_back(std::move(asset));
  return found;
}

TEST(LiveAssetsTest, EachKindIsListedWithItsTypeAndPayloadSizeInOrderOfCreation) {
  // The shared pointers keep the five assets alive until the list is taken; an asset without an
  // owner would drop out of it.
  auto text = std::make_shared<TextAsset>("live.text", "abcd");
  auto texture = std::make_shared<Texture2D>("live.texture", 4, 2);
  auto mesh = std::make_shared<Mesh>("live.mesh", MeshData{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 2}});
  auto tuning = std::make_shared<TuningData>("live.tuning", std::string(10, 'x'));
  // An asset without a kind of its own: it is listed as Other with size 0, and its type name
  // differs from the C++ class name.
  auto sprite = std::make_shared<AnimatorController>("live.other", "");
  const std::vector<LiveAsset> listed = Listed("live.");
  // Must stop the test on a mismatch, because the loop below indexes the five expected rows by the
  // listed count.
  ASSERT_EQ(listed.size(), 5u);
  struct Expect {
    LiveKind kind;
    const char* type;
    std::int64_t size;
  };
  // Sizes are payload bytes: 4 x 2 pixels of 4 bytes make 32, and 3 vertices of 12 bytes plus 3
  // indices of 4 bytes make 48.
  const Expect expected[] = {{LiveKind::TextAsset, "TextAsset", 4},
                             {LiveKind::Texture, "Texture2D", 4 * 2 * 4},
                             {LiveKind::Mesh, "Mesh", 3 * 12 + 3 * 4},
                             {LiveKind::ScriptableObject, "TuningData", 10},
                             {LiveKind::Other, "RuntimeAnimatorController", 0}};
  for (std::size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(listed[i].name);
    EXPECT_EQ(listed[i].kind, expected[i].kind);
    EXPECT_EQ(listed[i].typeName, expected[i].type);
    EXPECT_EQ(listed[i].size, expected[i].size);
  }
}

TEST(LiveAssetsTest, AFreedAssetLeavesAndADestroyedOneKeepsNoPayload) {
  auto kept = std::make_shared<Texture2D>("gone.kept", 2, 2);
  {
    // The only owner of this asset ends with the block, which is what takes it off the list.
    auto freed = std::make_shared<TextAsset>("gone.freed", "x");
    EXPECT_EQ(Listed("gone.").size(), 2u);
  }
  const std::vector<LiveAsset> listed = Listed("gone.");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "gone.kept");
  // Destroy drops the pixels but not the object. While `kept` holds it, the asset stays listed,
  // now with size 0 instead of 16.
  kept->Destroy();
  EXPECT_EQ(Listed("gone.").at(0).size, 0);
}

}  // namespace
}  // namespace zt::platform
