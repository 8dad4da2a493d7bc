// Map authoring from painted textures: cells, tiles and continents, and each refusal's cause.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/log_console.hpp"
#include "resources/template_instance.hpp"
#include "support/engine_fixture.hpp"
#include "worldmap/component_builders.hpp"
#include "worldmap/load_map.hpp"
#include "worldmap/map_data.hpp"

namespace zt::worldmap {
namespace {

using platform::Console;
using platform::Texture2D;
using platform::TextureFormat;
using platform::TileBase;

// The side the loader works with: the cases below refuse 1499 in either direction and read only
// the lower left 1500 x 1500 of anything larger.
constexpr int kSide = 1500;

// One painted pixel. Red becomes the key that groups cells into continents and alpha decides
// whether the pixel counts at all; green and blue stay 0.
struct Paint {
  int x, y;  // from the bottom-left
  std::uint8_t red, alpha;
};

// An RGBA32 texture, transparent but for the painted pixels.
std::shared_ptr<Texture2D> Painted(const char* name, std::initializer_list<Paint> paints, int width = kSide,
                                   int height = kSide) {
  // Zero bytes give every pixel alpha 0, so an unlisted pixel never becomes a cell. The width is
  // widened first so that the product is computed in size_t.
  std::string bytes(static_cast<std::size_t>(width) * height * 4, '\0');
  for (const auto& p : paints) {
    // Raw rows run from the top down while y counts from the bottom, so the row is flipped. In a
    // 1500 x 1500 texture (7, 3) lies in row 1496, at byte (1496 * 1500 + 7) * 4 = 8976028.
    const std::size_t at = (static_cast<std::size_t>(height - 1 - p.y) * width + p.x) * 4;
    bytes[at] = static_cast<char>(p.red);
    bytes[at + 3] = static_cast<char>(p.alpha);
  }
  auto texture = std::make_shared<Texture2D>(name, width, height, TextureFormat::RGBA32, false, false);
  texture->LoadRawTextureData(bytes);
  return texture;
}

// Builds a loader with two tiles and a data asset that already holds regions. A test calls
// Loader(), may still change fields, and then calls Step(), after which the cells, tiles, console
// and asset can be compared.
class LoadMapTest : public zt::testing::EngineTest {
 protected:
  LoadMapTest() {
    // The old continent differs from anything a load produces, in id, name, colour and countries,
    // so leftovers would show. The country is there to prove that a load rewrites continents only.
    before_.coninentInfoList = {{5, "old", {1, 1, 1, 1}, {1}, {2}}};
    before_.countryInfoList = {{2, "kept", {0, 0, 1, 1}, {3, 4}}};
    mapData_ = std::make_shared<platform::TuningData>("map", EncodeMapData(before_));
  }
  // "map" with the loader and, unless told otherwise, a tile map on "map/grid".
  platform::Handle<LoadMap> Loader(std::vector<std::shared_ptr<Texture2D>> textures, bool withGrid = true) {
    // Each call makes a new "map" and leaves earlier ones in the scene. The fields are filled
    // after AddComponent, so the loading that uses them has to happen in the later Step().
    auto root = platform::GameObject::Create("map");
    if (withGrid) grid_ = platform::GameObject::Create("grid", root)->AddComponent<platform::Tilemap>();
    auto load = root->AddComponent<LoadMap>();
    load->sourceTexs = std::move(textures);
    // Tiles pair with textures by index: the first texture is laid with land_, the second with
    // sea_, and a third has none.
    load->tileBaseList = {land_, sea_};
    load->mapData = mapData_;
    return load;
  }
  // Decodes the asset's current text on each call, so it shows what was really stored. It can't be
  // used where the text is meant to be unreadable; those cases compare Data() itself.
  MapData After() const { return DecodeMapData(mapData_->Data()); }
  static std::string Logged(platform::LogType type) {
    std::string all;
    for (const auto& m : Console().Messages(type)) all += m + "\n";
    return all;
  }
  // Joins exceptions and errors, so a test need not know which of the two a refusal is logged as.
  // An empty result means neither kind was logged.
  static std::string Errors() {
    return Logged(platform::LogType::Exception) + Logged(platform::LogType::Error);
  }

  MapData before_;
  std::shared_ptr<platform::TuningData> mapData_;
  std::shared_ptr<TileBase> land_ =
      std::make_shared<TileBase>("land", platform::TileBaseData{"tiles/land.png"});
  std::shared_ptr<TileBase> sea_ = std::make_shared<TileBase>("sea", platform::TileBaseData{"tiles/sea.png"});
  platform::Handle<platform::Tilemap> grid_;
};

TEST_F(LoadMapTest, PaintedPixelsBecomeCellsTilesAndContinentsInScanOrder) {
  // The alphas sit around the limit of 0.3: 128 / 255 is about 0.502 and 77 / 255 about 0.302,
  // both painted, while 76 / 255 is about 0.298. Red 100 opens a second key.
  auto first = Painted("east", {{7, 3, 51, 128}, {8, 1, 51, 77}, {9, 0, 51, 76}, {9, 5, 100, 255}});
  auto second = Painted("west", {{0, 0, 51, 255}, {2, 2, 51, 200}, {1499, 1499, 51, 255}});
  auto load = Loader({first, second});
  Step();
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(load->tileMap, grid_);
  EXPECT_EQ(grid_->GetTile({7, 3, 0}), land_);
  EXPECT_EQ(grid_->GetTile({8, 1, 0}), land_);
  EXPECT_EQ(grid_->GetTile({9, 0, 0}), nullptr) << "alpha 76 / 255 is below 0.3";
  EXPECT_EQ(grid_->GetTile({2, 2, 0}), sea_);
  // The comparison is with the whole list, so two textures together may log just this one line.
  EXPECT_EQ(Console().Messages(platform::LogType::Log), std::vector<std::string>{"(1500, 1500, 1)"});

  ASSERT_EQ(load->colorPoint.Entries().size(), 2u);
  // The key is red on a scale of 0 to 255, so byte 51 comes back as 51.
  EXPECT_EQ(load->colorPoint.Entries()[0].first, 51.0f);
  EXPECT_EQ(load->colorPoint.Entries()[1].first, 100.0f);
  const auto after = After();
  ASSERT_EQ(after.coninentInfoList.size(), 2u);
  // A cell is x * 10000 + y, so (7, 3) is 70003 and (0, 0) is 0. The scan takes x in the outer
  // loop and y in the inner one, texture after texture; key 51 occurs in both textures and still
  // makes one continent. Name, colour and countries start out blank.
  EXPECT_EQ(after.coninentInfoList[0],
            (ConinentInfo{0, "", {0, 0, 0, 0}, {70003, 80001, 0, 20002, 14991499}, {}}));
  EXPECT_EQ(after.coninentInfoList[1], (ConinentInfo{1, "", {0, 0, 0, 0}, {90005}, {}}));
  EXPECT_EQ(after.countryInfoList, before_.countryInfoList);
}

TEST_F(LoadMapTest, ContinentsFollowTheFirstAppearanceOfTheirKeyNotItsValue) {
  // Met in the scan as 200, 51, 120: neither sorted nor hashed order gives this.
  auto first = Painted("east", {{7, 3, 200, 255}, {9, 0, 51, 255}, {9, 1, 200, 255}});
  // Key 120 sits at x = 0, yet comes third, because the first texture is scanned to its end before
  // the second begins.
  auto second = Painted("west", {{0, 0, 120, 255}, {3, 0, 51, 255}});
  auto load = Loader({first, second});
  Step();
  EXPECT_EQ(Errors(), "");
  std::vector<float> keys;
  for (const auto& [key, cells] : load->colorPoint.Entries()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<float>{200, 51, 120}));
  const auto after = After();
  ASSERT_EQ(after.coninentInfoList.size(), 3u);
  // Cells keep the order in which they were met, not numeric order: key 51 has 90000 from the
  // first texture and then 30000 from the second.
  const std::vector<int> owned[] = {{70003, 90001}, {90000, 30000}, {0}};
  for (int id = 0; id < 3; ++id) {
    EXPECT_EQ(after.coninentInfoList[id].Id, id);
    EXPECT_EQ(after.coninentInfoList[id].OwnPoint, owned[id]) << id;
  }
}

TEST_F(LoadMapTest, FloatAlphaOfExactlyThreeTenthsIsNotPainted) {
  std::vector<float> texels(static_cast<std::size_t>(kSide) * kSide * 4, 0.0f);
  const auto put = [&](int x, int y, float red, float alpha) {
    // The same flip of rows as in Painted, but counted in floats instead of bytes.
    const std::size_t at = (static_cast<std::size_t>(kSide - 1 - y) * kSide + x) * 4;
    texels[at] = red;
    texels[at + 3] = alpha;
  };
  // The two texels differ in red, so if the one at the limit were accepted it would show as a
  // second key.
  put(1, 1, 0.2f, 0.3f);
  put(2, 2, 0.5f, 0.31f);
  auto texture = std::make_shared<Texture2D>("float", kSide, kSide, TextureFormat::RGBAFloat, false, true);
  texture->LoadRawTextureData(
      std::string_view(reinterpret_cast<const char*>(texels.data()), texels.size() * 4));
  auto load = Loader({texture});
  Step();
  ASSERT_EQ(load->colorPoint.Entries().size(), 1u);
  // 0.5 * 255 = 127.5, which rounding or a cast to int would change.
  EXPECT_EQ(load->colorPoint.Entries()[0].first, 0.5f * 255.0f) << "keys are not rounded";
  EXPECT_EQ(load->colorPoint.Entries()[0].second, std::vector<int>{20002});
}

// The outside pixel has the same key as the inside ones, so reading it would not add an entry but
// lengthen the cell list, which is why the list is compared in full.
TEST_F(LoadMapTest, ALargerTextureGivesItsLowerLeftCells) {
  struct Case {
    const char* what;
    int width, height;
    Paint outside;
  } cases[] = {
      {"wider", 1600, kSide, {1550, 0, 51, 255}},
      {"taller", kSide, 1600, {0, 1550, 51, 255}},
  };
  for (const auto& c : cases) {
    // Size matters for addressing too: a row of the wider texture is 1600 pixels long, and the
    // bottom row of the taller one is row 1599. Using 1500 for either would fetch the wrong
    // pixels.
    auto larger = Painted(c.what, {{7, 3, 51, 255}, {0, 1, 51, 255}, c.outside}, c.width, c.height);
    auto load = Loader({larger});
    Step();
    EXPECT_EQ(Errors(), "") << c.what;
    ASSERT_EQ(load->colorPoint.Entries().size(), 1u) << c.what;
    // (0, 1) comes first although it was painted second, since the order is that of the scan.
    EXPECT_EQ(load->colorPoint.Entries()[0].second, (std::vector<int>{1, 70003})) << c.what;
  }
}

TEST_F(LoadMapTest, EachRefusalNamesItsCauseAndLeavesTheDataAsset) {
  auto unreadable = Painted("locked", {}, 2, 2);
  // The second argument gives up the CPU copy of the pixels, after which the texture can no longer
  // be read.
  unreadable->Apply(false, true);
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<Texture2D>> textures;
    bool withGrid = true;
    // Empty stands for a sound document made from before_; any other text is stored as it is.
    std::string data = "";
    const char* cause;
  } cases[] = {
      {"no tile map", {}, false, "", "no Tilemap below \"map\""},
      {"unreadable data", {}, true, "{", "mapData \"map\" is unreadable"},
      {"missing texture", {nullptr}, true, "", "source texture 0 is missing"},
      {"unreadable texture", {Painted("locked", {}, 2, 2)}, true, "", "\"locked\" is not readable"},
      {"narrower", {Painted("narrow", {}, 1499, kSide)}, true, "", "\"narrow\" is 1499 x 1500"},
      {"lower", {Painted("low", {}, kSide, 1499)}, true, "", "\"low\" is 1500 x 1499"},
      {"no tile",
       {Painted("a", {}, kSide, kSide), Painted("b", {}, kSide, kSide), Painted("c", {}, kSide, kSide)},
       true,
       "",
       "source texture 2 \"c\" has no tile in tileBaseList"},
  };
  // Row 3 is "unreadable texture", so this index must follow if rows are added or moved above it.
  // At 2 x 2 that texture is also too small, yet the message about readability is expected.
  cases[3].textures = {unreadable};
  for (auto& c : cases) {
    Console().ClearEntries();
    // All rounds share one asset, so its text is set anew before each; otherwise the "{" of one
    // case would spoil those after it.
    mapData_->MutableData() = c.data.empty() ? EncodeMapData(before_) : c.data;
    const std::string held = mapData_->Data();
    Loader(c.textures, c.withGrid);
    Step();
    EXPECT_NE(Errors().find(c.cause), std::string::npos) << c.what << ": " << Errors();
    // Raw text is compared because the "{" case can't be decoded, and because even a rewrite with
    // equal content but other formatting should be noticed.
    EXPECT_EQ(mapData_->Data(), held) << c.what;
  }
  auto load = Loader({Painted("fine", {{4, 4, 10, 255}}), Painted("small", {}, 10, 10)});
  // Cleared after Loader() has set it and before Step() reads it. The first texture is sound and
  // would leave cell 40004 and a tile if textures were handled before this check.
  load->mapData.reset();
  Step();
  EXPECT_NE(Errors().find("no mapData asset"), std::string::npos) << Errors();
  EXPECT_TRUE(load->colorPoint.Entries().empty()) << "refused before any texture is read";
  EXPECT_EQ(grid_->GetTile({4, 4, 0}), nullptr);
}

TEST_F(LoadMapTest, CellsOfEarlierTexturesStayCollectedWhenALaterOneFails) {
  // The failing texture is painted too: none of its cells may be collected or tiled.
  struct Case {
    // In both cases the last texture is the one at fault: one by its size, the other by being
    // third when there are only two tiles.
    const char* what;
    std::vector<std::shared_ptr<Texture2D>> textures;
    const char* cause;
  } cases[] = {
      {"too small",
       {Painted("fine", {{4, 4, 10, 255}}), Painted("small", {{1, 1, 20, 255}}, 10, 10)},
       "\"small\" is 10 x 10"},
      {"no tile",
       {Painted("fine", {{4, 4, 10, 255}}), Painted("sea", {}),
        Painted("extra", {{1, 1, 20, 255}, {4, 5, 10, 255}})},
       "\"extra\" has no tile in tileBaseList"},
  };
  for (auto& c : cases) {
    Console().ClearEntries();
    auto load = Loader(c.textures);
    Step();
    EXPECT_NE(Errors().find(c.cause), std::string::npos) << c.what << ": " << Errors();
    ASSERT_EQ(load->colorPoint.Entries().size(), 1u) << c.what;
    // The extra texture paints (4, 5) with key 10, the key already collected, so a late check
    // would add 40005 here. Its (1, 1) with key 20 would add an entry instead.
    EXPECT_EQ(load->colorPoint.Entries()[0].second, std::vector<int>{40004}) << c.what;
    EXPECT_EQ(grid_->GetTile({4, 4, 0}), land_) << c.what;
    EXPECT_EQ(grid_->GetTile({1, 1, 0}), nullptr) << c.what;
    EXPECT_EQ(grid_->GetTile({4, 5, 0}), nullptr) << c.what;
    // Cells and tiles of the first texture stay, but the asset is untouched: it may be written
    // only once every texture has passed.
    EXPECT_EQ(After(), before_) << c.what;
  }
}

TEST_F(LoadMapTest, TemplatesCarryTheFieldsAsReferencesIntoTheBundle) {
  // Both sets are needed: the scene builders for the Tilemap and the worldmap ones for LoadMap.
  platform::AddSceneComponentBuilders(platform::ComponentBuilders::Shared());
  AddWorldmapComponentBuilders(platform::ComponentBuilders::Shared());
  // The corner (1499, 1499) lies outside the 1499 x 1498 given in the template, so it would be
  // lost if those fields limited the scan.
  auto texture = Painted("east", {{7, 3, 51, 255}, {1499, 1499, 51, 255}});
  // A reference resolves only if both its name and the requested type match, so a field that asks
  // for the wrong type of asset ends up null and fails the comparisons below.
  const auto assets = [&](std::string_view reference, platform::AssetType type) -> platform::AssetPtr {
    if (reference == "tex/east.png" && type == platform::AssetType::Texture2D) return texture;
    if (reference == "tiles/land.asset" && type == platform::AssetType::TileBase) return land_;
    if (reference == "map/data.asset" && type == platform::AssetType::TuningData) return mapData_;
    return nullptr;
  };
  platform::TemplateNode grid{.name = "grid", .components = {{"Tilemap", {}}}, .children = {}};
  platform::TemplateNode root{.name = "map",
                              .components = {{"LoadMap",
                                              {{"width", 1499},
                                               {"height", 1498},
                                               {"tileBaseList", {"tiles/land.asset"}},
                                               {"sourceTexs", {"tex/east.png"}},
                                               {"mapData", "map/data.asset"}}}},
                              .children = {grid}};
  auto map = resources::InstantiateTemplate(root, "map", assets);
  // The registry is shared by the whole process, so it is emptied as soon as the objects exist and
  // before an assertion can end the test.
  platform::ComponentBuilders::Shared().Clear();
  auto load = map->GetComponent<LoadMap>();
  ASSERT_TRUE(load);
  EXPECT_EQ(load->width, 1499);
  EXPECT_EQ(load->height, 1498);
  EXPECT_EQ(load->sourceTexs, (std::vector<std::shared_ptr<Texture2D>>{texture}));
  EXPECT_EQ(load->tileBaseList, (std::vector<std::shared_ptr<TileBase>>{land_}));
  EXPECT_EQ(load->mapData, mapData_);
  Step();
  EXPECT_EQ(Errors(), "");
  // width and height are not consulted: the whole 1500 x 1500 is read.
  EXPECT_EQ(After().coninentInfoList.at(0).OwnPoint, (std::vector<int>{70003, 14991499}));
}

// Unset references as a template tool writes them: null, and null among a list's entries.
TEST_F(LoadMapTest, NullReferencesInATemplateLeaveTheirFieldsEmpty) {
  AddWorldmapComponentBuilders(platform::ComponentBuilders::Shared());
  const auto assets = [&](std::string_view reference, platform::AssetType) -> platform::AssetPtr {
    return reference == "tiles/land.asset" ? land_ : nullptr;
  };
  // The null in tileBaseList must keep its place: dropping it would move land_ from index 1 to 0
  // and pair it with another texture. The empty list is spelled json::array() because an empty
  // brace would be a JSON null.
  platform::TemplateNode root{.name = "map",
                              .components = {{"LoadMap",
                                              {{"mapData", nullptr},
                                               {"tileBaseList", {nullptr, "tiles/land.asset"}},
                                               {"sourceTexs", nlohmann::json::array()}}}},
                              .children = {}};
  auto map = resources::InstantiateTemplate(root, "map", assets);
  platform::ComponentBuilders::Shared().Clear();
  auto load = map->GetComponent<LoadMap>();
  ASSERT_TRUE(load);
  EXPECT_EQ(load->mapData, nullptr);
  EXPECT_EQ(load->tileBaseList, (std::vector<std::shared_ptr<TileBase>>{nullptr, land_}));
  EXPECT_TRUE(load->sourceTexs.empty());
}

}  // namespace
}  // namespace zt::worldmap
