#pragma once
// Map authoring: when it starts, every painted pixel of the source textures becomes a map cell,
// paints its texture's tile into the tile map below, and joins the continent of its paint's red
// value; the continents replace those of the map data asset (in memory).
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/texture.hpp"
#include "platform/engine/component.hpp"
#include "platform/scene/tilemap.hpp"

namespace zt::worldmap {

// Cell lists by paint key, keys in the order they were first met.
class ColorPoints {
 public:
  void Add(float key, int cell);
  const std::vector<std::pair<float, std::vector<int>>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<float, std::vector<int>>> entries_;
  std::unordered_map<float, std::size_t> index_;
};

class LoadMap final : public platform::Component {
 public:
  std::string TypeName() const override { return "LoadMap"; }
  // Throws std::runtime_error naming what is missing or unusable; cells of the textures before
  // the failing one stay collected and the data asset keeps what it held.
  void Start() override;

  int width = 1500;
  int height = 1500;
  platform::Handle<platform::Tilemap> tileMap;
  std::vector<std::shared_ptr<platform::TileBase>> tileBaseList;
  std::vector<std::shared_ptr<platform::Texture2D>> sourceTexs;
  std::shared_ptr<platform::TuningData> mapData;
  ColorPoints colorPoint;

 private:
  void Collect(const platform::Texture2D& texture, const std::shared_ptr<platform::TileBase>& tile);
};

}  // namespace zt::worldmap
