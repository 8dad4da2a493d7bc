#pragma once
// The map's regions as the authoring tools write them: continents and countries, each a list of
// cell ids. Stored as a data asset holding a JSON document whose "type" is "MapData"; colours are
// [r, g, b, a].
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/vectors.hpp"

namespace zt::worldmap {

using Colour = platform::Vec4;

struct ConinentInfo {
  int Id = 0;
  std::string Name;
  Colour color{0, 0, 0, 0};
  std::vector<int> OwnPoint;
  std::vector<int> CountryId;
  bool operator==(const ConinentInfo&) const = default;
};

struct Country {
  int Id = 0;
  std::string Name;
  Colour color{0, 0, 0, 0};
  std::vector<int> OwnPoint;
  bool operator==(const Country&) const = default;
};

struct MapData {
  std::vector<ConinentInfo> coninentInfoList;
  std::vector<Country> countryInfoList;
  bool operator==(const MapData&) const = default;
};

// Kinds of map area; nothing reads them yet.
enum class AreaType { Coninent = 0, Country = 1, City = 2, Road = 3 };

// A data asset type of the authoring tools without fields.
struct MapResourceInfo {
  enum class ResourceType { Continent = 0, County = 1 };
};

// Throws std::invalid_argument naming what is wrong with the document.
MapData DecodeMapData(std::string_view json);
std::string EncodeMapData(const MapData& data);

}  // namespace zt::worldmap
