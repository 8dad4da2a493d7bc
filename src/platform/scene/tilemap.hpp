#pragma once
// A grid of tiles. Cells live in dense blocks, so painting millions of them costs no per-call
// allocation or trace entry; size is the extent of the cells that hold a tile.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/component.hpp"

namespace zt::platform {

// As the engine prints an integer 3-vector: "(1500, 1500, 1)".
std::string ToText(const glm::ivec3& v);

class Tilemap final : public Component {
 public:
  std::string TypeName() const override { return "Tilemap"; }

  // A null tile clears the cell.
  void SetTile(const glm::ivec3& cell, const std::shared_ptr<TileBase>& tile);
  std::shared_ptr<TileBase> GetTile(const glm::ivec3& cell) const;
  // max - min + 1 per axis over the painted cells; (0, 0, 0) with none.
  glm::ivec3 size() const;

 private:
  static constexpr int kBlockSide = 64;
  using Block = std::array<std::uint32_t, kBlockSide * kBlockSide>;  // tile index + 1; 0: empty
  struct BlockKey {
    int x, y, z;
    bool operator==(const BlockKey&) const = default;
  };
  struct BlockHash {
    std::size_t operator()(const BlockKey& k) const;
  };
  std::uint32_t IndexOf(const std::shared_ptr<TileBase>& tile);
  void Recount() const;

  std::unordered_map<BlockKey, std::unique_ptr<Block>, BlockHash> blocks_;
  std::vector<std::shared_ptr<TileBase>> tiles_;  // each distinct tile once
  std::shared_ptr<TileBase> lastTile_;
  std::uint32_t lastIndex_ = 0;
  std::int64_t painted_ = 0;
  mutable glm::ivec3 low_{0}, high_{0};
  mutable bool boundsStale_ = false;
};

}  // namespace zt::platform
