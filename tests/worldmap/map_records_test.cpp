// Cell ids and the map data document.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "worldmap/cell_id.hpp"
#include "worldmap/map_data.hpp"
#include "worldmap/map_mesh_data.hpp"

namespace zt::worldmap {
namespace {

// An id is x * 10000 + y, so (12, 345) is 120345, and dividing by 10000 gives x back with y as the
// remainder. This needs y below 10000, which a side of 1500 keeps; the largest id, 14991499, fits
// an int easily.
TEST(CellId, PacksXAboveTenThousandsAndYBelow) {
  struct Case {
    int x, y, id;
  } cases[] = {
      {12, 345, 120345}, {0, 1499, 1499}, {1499, 0, 14990000}, {1499, 1499, 14991499}, {7, 3, 70003}};
  for (const auto& c : cases) {
    EXPECT_EQ(CellId(c.x, c.y), c.id);
    EXPECT_EQ(CellX(c.id), c.x) << c.id;
    EXPECT_EQ(CellY(c.id), c.y) << c.id;
  }
  EXPECT_EQ(MapMeshData::width, 1500);
}

TEST(MapDataCodec, RegionsSurviveTheDocumentWithTheirOrder) {
  MapData data;
  // The lists are deliberately unsorted, as in {3, 1}, so a codec that sorted them would fail. The
  // second region checks that empty names and lists survive, the first that a name outside ASCII
  // does.
  data.coninentInfoList = {{0, "北", {1, 0, 0, 1}, {70003, 80001}, {3, 1}}, {1, "", {0, 0, 0, 0}, {}, {}}};
  data.countryInfoList = {{3, "Sea", {0, 0.5f, 1, 0.25f}, {5, 4}}};
  EXPECT_EQ(DecodeMapData(EncodeMapData(data)), data);
  // The text must be stable as well as the content: encoding what was decoded gives the same
  // string again.
  EXPECT_EQ(EncodeMapData(data), EncodeMapData(DecodeMapData(EncodeMapData(data))));
  EXPECT_EQ(DecodeMapData(EncodeMapData(MapData{})), MapData{});
}

TEST(MapDataCodec, AWrittenDocumentIsReadWithColoursAsFourNumbers) {
  // Written by hand, because a round trip would still pass if writer and reader agreed on a wrong
  // key. It fixes the spelling of the keys, "coninentInfoList" included, and shows that a country
  // needs no CountryId.
  const char* document = R"({"type": "MapData",
      "coninentInfoList": [{"Id": 0, "Name": "北", "color": [1, 0.5, 0, 0.25], "OwnPoint": [70003, 80001],
                            "CountryId": [2]}],
      "countryInfoList": [{"Id": 2, "Name": "Sea", "color": [0, 0, 1, 1], "OwnPoint": [-1, 2147483647]}]})";
  MapData expected;
  expected.coninentInfoList = {{0, "北", {1, 0.5f, 0, 0.25f}, {70003, 80001}, {2}}};
  // -1 and 2147483647 are no cells of the map but are accepted: the codec checks that a number
  // fits 32 bits, not that it lies on the map.
  expected.countryInfoList = {{2, "Sea", {0, 0, 1, 1}, {-1, 2147483647}}};
  EXPECT_EQ(DecodeMapData(document), expected);
}

TEST(MapDataCodec, BadDocumentsAreRefusedWithAReason) {
  // The brackets balance, so this is valid JSON, and its refusal is not a matter of syntax.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // From the outside in: no document, a wrong root, a wrong or absent type, an absent list, then
  // absent or mistyped fields of a region. Among the numbers, 3000000000 exceeds the int limit of
  // 2147483647, and 18446744073709551615 would turn into -1 if merely cast.
  const char* cases[] = {
      "",
      "[]",
      R"({"type": "Other", "coninentInfoList": [], "countryInfoList": []})",
      R"({"coninentInfoList": [], "countryInfoList": []})",
      R"({"type": "MapData", "countryInfoList": []})",
      R"({"type": "MapData", "coninentInfoList": [{"Id": 0}], "countryInfoList": []})",
      R"({"type": "MapData", "coninentInfoList": [], "countryInfoList": [{"Id": "x", "Name": "", "color": [0,0,0,0], "OwnPoint": []}]})",
      R"({"type": "MapData", "coninentInfoList": [], "countryInfoList": [{"Id": 1, "Name": "", "color": [0,0,0], "OwnPoint": []}]})",
      // Ids and cells are whole 32-bit numbers: neither cut nor wrapped into one.
      R"({"type": "MapData", "coninentInfoList": [], "countryInfoList": [{"Id": 1.5, "Name": "", "color": [0,0,0,0], "OwnPoint": []}]})",
      R"({"type": "MapData", "coninentInfoList": [], "countryInfoList": [{"Id": 1e20, "Name": "", "color": [0,0,0,0], "OwnPoint": []}]})",
      R"({"type": "MapData", "coninentInfoList": [], "countryInfoList": [{"Id": 1, "Name": "", "color": [0,0,0,0], "OwnPoint": [3000000000]}]})",
      R"({"type": "MapData", "coninentInfoList": [{"Id": 0, "Name": "", "color": [0,0,0,0], "OwnPoint": [], "CountryId": [-3000000000]}], "countryInfoList": []})",
      R"({"type": "MapData", "coninentInfoList": [], "countryInfoList": [{"Id": 1, "Name": "", "color": [0,0,0,0], "OwnPoint": [18446744073709551615]}]})",
  };
  // The type is part of the contract: an exception of the JSON library's own that got through
  // would fail here.
  for (const char* c : cases) EXPECT_THROW(DecodeMapData(c), std::invalid_argument) << c;
  const std::string nested =
      R"({"type": "MapData", "coninentInfoList": )" + deep + R"(, "countryInfoList": []})";
  EXPECT_THROW(DecodeMapData(nested), std::invalid_argument);
}

}  // namespace
}  // namespace zt::worldmap
