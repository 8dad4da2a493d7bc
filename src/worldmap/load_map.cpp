/*
 * Rebuilds the map asset's continents from painted textures when the component starts. Start first
 * finds the tile map and decodes the asset, then passes the textures one by one to Collect, which
 * fills the tile map and colorPoint in the same scan. Once the last texture is through, the
 * entries of colorPoint become the continent list, and the encoded document goes back into the
 * asset. Countries pass through as decoded.
 */
#include "worldmap/load_map.hpp"

#include <stdexcept>
#include <string>

#include "platform/core/log_console.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/scene/components_in_children.hpp"
#include "worldmap/cell_id.hpp"
#include "worldmap/map_data.hpp"
#include "worldmap/map_mesh_data.hpp"

namespace zt::worldmap {
namespace {

constexpr int kSide = MapMeshData::width;

[[noreturn]] void Fail(const std::string& why) {
  throw std::runtime_error("LoadMap: " + why);
}

}  // namespace

void ColorPoints::Add(float key, int cell) {
  // The size taken before the append is the new entry's position. Keys 10, 20, 10 give entry 0
  // with two cells and entry 1 with one.
  auto [at, added] = index_.try_emplace(key, entries_.size());
  if (added) entries_.emplace_back(key, std::vector<int>());
  entries_[at->second].second.push_back(cell);
}

void LoadMap::Start() {
  const auto maps = platform::ComponentsInChildren<platform::Tilemap>(Owner(), false);
  tileMap = maps.empty() ? platform::Handle<platform::Tilemap>() : maps.front();
  if (!tileMap) Fail("no Tilemap below \"" + Owner().Name() + "\"");
  if (!mapData) Fail("no mapData asset");
  MapData data;
  try {
    data = DecodeMapData(mapData->Data());
  } catch (const std::invalid_argument& e) {
    Fail("mapData \"" + mapData->Name() + "\" is unreadable: " + e.what());
  }

  for (std::size_t k = 0; k < sourceTexs.size(); ++k) {
    const auto& texture = sourceTexs[k];
    const std::string which = "source texture " + std::to_string(k);
    if (!texture) Fail(which + " is missing");
    const std::string named = which + " \"" + texture->Name() + "\"";
    if (!texture->IsReadable()) Fail(named + " is not readable");
    // Collect reads x and y from 0 to kSide - 1, so a smaller texture would be indexed past its
    // pixels.
    if (texture->Width() < kSide || texture->Height() < kSide)
      Fail(named + " is " + std::to_string(texture->Width()) + " x " + std::to_string(texture->Height()) +
           ", smaller than " + std::to_string(kSide) + " x " + std::to_string(kSide));
    if (k >= tileBaseList.size() || !tileBaseList[k]) Fail(named + " has no tile in tileBaseList");
    Collect(*texture, tileBaseList[k]);
  }
  platform::Console().Log(platform::ToText(tileMap->size()));

  // Ids count up from 0 in the order the keys were first met; names, colours and country lists
  // keep their defaults.
  data.coninentInfoList.clear();
  int id = 0;
  for (const auto& [key, cells] : colorPoint.Entries()) {
    ConinentInfo continent;
    continent.Id = id++;
    continent.OwnPoint = cells;
    data.coninentInfoList.push_back(std::move(continent));
  }
  mapData->MutableData() = EncodeMapData(data);
}

void LoadMap::Collect(const platform::Texture2D& texture, const std::shared_ptr<platform::TileBase>& tile) {
  const auto pixels = texture.GetPixels();
  // Rows are the texture's own width apart, so a wider texture gives its lower-left cells.
  const auto stride = static_cast<std::size_t>(texture.Width());
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      const auto& pixel = pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
      // An alpha of exactly 0.3 counts as unpainted; the negated test skips NaN as well.
      if (!(pixel[3] > 0.3f)) continue;
      // The key is not rounded: a red of 0.5 gives 127.5, a continent apart from 127 and 128.
      colorPoint.Add(pixel[0] * 255.0f, CellId(x, y));
      tileMap->SetTile({x, y, 0}, tile);
    }
}

}  // namespace zt::worldmap
