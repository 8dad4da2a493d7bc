// Tile maps: cells painted and read back anywhere on the grid, and the extent of what is painted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/call_trace.hpp"
#include "platform/scene/tilemap.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

// The map sits on an engine object of its own, and the tiles are compared by pointer, so a
// look-alike tile would not pass.
class TilemapTest : public zt::testing::EngineTest {
 protected:
  Handle<Tilemap> map_ = GameObject::Create("grid")->AddComponent<Tilemap>();
  std::shared_ptr<TileBase> grass_ = std::make_shared<TileBase>("grass", TileBaseData{"tiles/grass.png"});
  std::shared_ptr<TileBase> sea_ = std::make_shared<TileBase>("sea", TileBaseData{"tiles/sea.png"});
};

TEST_F(TilemapTest, CellsKeepTheirOwnTileAcrossBlocksAndSigns) {
  // The cells lie on both sides of 63/64, below zero, off layer 0 and far out. Painting them all
  // before reading any shows up two cells that share a slot.
  const glm::ivec3 cells[] = {{0, 0, 0},   {63, 63, 0}, {64, 0, 0},     {-1, -1, 0},
                              {-64, 5, 0}, {7, 3, 2},   {1499, 1499, 0}};
  // A negative odd sum leaves -1, not 1: {-64, 5} gives -59 % 2 == -1. Comparing with 0 therefore
  // picks sea for it, as for any odd sum.
  for (const auto& c : cells) map_->SetTile(c, (c.x + c.y) % 2 == 0 ? grass_ : sea_);
  for (const auto& c : cells) EXPECT_EQ(map_->GetTile(c), (c.x + c.y) % 2 == 0 ? grass_ : sea_) << ToText(c);
  EXPECT_EQ(map_->GetTile({1, 0, 0}), nullptr);
  EXPECT_EQ(map_->GetTile({7, 3, 0}), nullptr) << "another z is another layer";
  EXPECT_EQ(map_->GetTile({5000, 5000, 0}), nullptr);
}

TEST_F(TilemapTest, SizeIsTheExtentOfThePaintedCells) {
  EXPECT_EQ(map_->size(), glm::ivec3(0));
  map_->SetTile({7, 3, 0}, grass_);
  EXPECT_EQ(map_->size(), glm::ivec3(1, 1, 1));
  map_->SetTile({0, 0, 0}, grass_);
  map_->SetTile({1499, 1499, 0}, sea_);
  EXPECT_EQ(ToText(map_->size()), "(1500, 1500, 1)");
  map_->SetTile({1499, 1499, 0}, nullptr);  // clearing an edge cell shrinks the extent
  // What remains is {0, 0} and {7, 3}, both ends counted: 0..7 is 8 wide and 0..3 is 4 high.
  EXPECT_EQ(map_->size(), glm::ivec3(8, 4, 1));
  map_->SetTile({7, 3, 0}, sea_);  // repainting counts once
  map_->SetTile({0, 0, 0}, nullptr);
  map_->SetTile({7, 3, 0}, nullptr);
  EXPECT_EQ(map_->size(), glm::ivec3(0));
  map_->SetTile({-2, 4, -1}, grass_);
  map_->SetTile({2, 4, 1}, grass_);
  // The extent need not touch the origin: x runs -2..2 (5), y is 4 alone (1), z runs -1..1 (3).
  EXPECT_EQ(map_->size(), glm::ivec3(5, 1, 3));
}

TEST_F(TilemapTest, PaintingMoreCellsThanTheTraceKeepsLeavesTheTraceAlone) {
  // A map is painted millions of times; an entry per call would push out every other layer's.
  Trace().Clear();
  // A marker entry: it would be missing or have company below if any of the 150000 SetTile calls
  // were recorded.
  Trace().Record("test", "before");
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 500; ++y) map_->SetTile({x, y, 0}, (x + y) % 2 == 0 ? grass_ : sea_);
  EXPECT_EQ(Trace().Texts(), std::vector<std::string>{"test:before"});
  EXPECT_EQ(map_->size(), glm::ivec3(300, 500, 1));
  // 299 + 499 = 798 is even, hence grass; one cell lower the sum is 797, hence sea.
  EXPECT_EQ(map_->GetTile({299, 499, 0}), grass_);
  EXPECT_EQ(map_->GetTile({299, 498, 0}), sea_);
}

TEST(VectorText, IntegerVectorsPrintAsTheEngineDoes) {
  EXPECT_EQ(ToText(glm::ivec3(1500, 1500, 1)), "(1500, 1500, 1)");
  EXPECT_EQ(ToText(glm::ivec3(-3, 0, 12)), "(-3, 0, 12)");
}

}  // namespace
}  // namespace zt::platform
