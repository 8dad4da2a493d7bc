/*
 * Stores painted cells as small indexes into a list of distinct tiles, in 64 by 64 blocks created
 * on first paint. SetTile and GetTile split a cell into a block key and an offset the same way.
 * SetTile also keeps the painted count and bounds, and size rescans the blocks only after a clear
 * has made the bounds stale.
 */
#include "platform/scene/tilemap.hpp"

#include <algorithm>
#include <functional>

namespace zt::platform {
namespace {

// Floor division, so negative cells land in the block below zero.
int BlockOf(int v, int side) {
  // With side 64, -1 and -64 give -1 and -65 gives -2; plain division would put -1 in block 0.
  return v >= 0 ? v / side : -((-v - 1) / side) - 1;
}

}  // namespace

std::string ToText(const glm::ivec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

std::size_t Tilemap::BlockHash::operator()(const BlockKey& k) const {
  const auto h = std::hash<int>{};
  return h(k.x) * 73856093u ^ h(k.y) * 19349663u ^ h(k.z) * 83492791u;
}

std::uint32_t Tilemap::IndexOf(const std::shared_ptr<TileBase>& tile) {
  // Repeated painting with one tile skips the linear search; index 0 means nothing is remembered
  // yet.
  if (tile == lastTile_ && lastIndex_ != 0) return lastIndex_;
  auto at = std::find(tiles_.begin(), tiles_.end(), tile);
  if (at == tiles_.end()) at = tiles_.insert(tiles_.end(), tile);
  lastTile_ = tile;
  lastIndex_ = static_cast<std::uint32_t>(at - tiles_.begin()) + 1;
  return lastIndex_;
}

void Tilemap::SetTile(const glm::ivec3& cell, const std::shared_ptr<TileBase>& tile) {
  const BlockKey key{BlockOf(cell.x, kBlockSide), BlockOf(cell.y, kBlockSide), cell.z};
  auto found = blocks_.find(key);
  if (found == blocks_.end()) {
    if (!tile) return;
    found = blocks_.emplace(key, std::make_unique<Block>()).first;
    found->second->fill(0);
  }
  // Offsets stay within 0 to 63 for negative cells too: x = -1 is in block -1, so dx = -1 + 64 =
  // 63.
  const int dx = cell.x - key.x * kBlockSide, dy = cell.y - key.y * kBlockSide;
  std::uint32_t& slot = (*found->second)[static_cast<std::size_t>(dy * kBlockSide + dx)];
  const std::uint32_t index = tile ? IndexOf(tile) : 0;
  if (slot == 0 && index != 0) {
    if (painted_ == 0) {
      low_ = high_ = cell;
    } else if (!boundsStale_) {
      // While the bounds are stale this is skipped, as Recount will see the new cell.
      low_ = glm::min(low_, cell);
      high_ = glm::max(high_, cell);
    }
    ++painted_;
  } else if (slot != 0 && index == 0) {
    --painted_;
    boundsStale_ = true;  // a cleared cell may have been on the edge
  }
  slot = index;
}

std::shared_ptr<TileBase> Tilemap::GetTile(const glm::ivec3& cell) const {
  const BlockKey key{BlockOf(cell.x, kBlockSide), BlockOf(cell.y, kBlockSide), cell.z};
  const auto found = blocks_.find(key);
  if (found == blocks_.end()) return nullptr;
  const int dx = cell.x - key.x * kBlockSide, dy = cell.y - key.y * kBlockSide;
  const std::uint32_t index = (*found->second)[static_cast<std::size_t>(dy * kBlockSide + dx)];
  return index == 0 ? nullptr : tiles_[index - 1];
}

void Tilemap::Recount() const {
  bool any = false;
  for (const auto& [key, block] : blocks_)
    for (int i = 0; i < kBlockSide * kBlockSide; ++i) {
      if ((*block)[static_cast<std::size_t>(i)] == 0) continue;
      // Undoes SetTile's offset: i = 130 in block (0, -1) is x = 2, y = -64 + 2 = -62.
      const glm::ivec3 cell{key.x * kBlockSide + i % kBlockSide, key.y * kBlockSide + i / kBlockSide, key.z};
      low_ = any ? glm::min(low_, cell) : cell;
      high_ = any ? glm::max(high_, cell) : cell;
      any = true;
    }
  boundsStale_ = false;
}

glm::ivec3 Tilemap::size() const {
  if (painted_ == 0) return glm::ivec3(0);
  if (boundsStale_) Recount();
  // Both ends count: x from -1 to 3 gives 5.
  return high_ - low_ + 1;
}

}  // namespace zt::platform
