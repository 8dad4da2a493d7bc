// Region meshes: one vertex per cell, a fan of triangles, and the mesh object they end in.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/mesh_filter.hpp"
#include "support/engine_fixture.hpp"
#include "worldmap/cell_id.hpp"
#include "worldmap/map_mesh_data.hpp"

namespace zt::worldmap {
namespace {

using platform::Console;
using platform::LogType;
using platform::Vec3;
using platform::Vec4;

// The engine fixture is needed because CreateTerrain puts an object into the scene and writes to
// the console.
class MapMeshDataTest : public zt::testing::EngineTest {};

const Colour kRed{1, 0, 0, 1};

// Only collects the points; the mesh is built by CreateTerrain. The order of the ids matters,
// since the first becomes the hub of the fan and the rest its rim.
MapMeshData Region(std::initializer_list<int> ids) {
  MapMeshData data(kRed);
  for (int id : ids) data.AddPoint(id);
  return data;
}

TEST_F(MapMeshDataTest, FourCellsMakeAFlatQuadInTheRegionsColour) {
  // The corners go around the square, not row by row. The fan joins vertex 0 to each following
  // pair, giving (0, 1, 2) and (0, 2, 3), that is (4 - 2) * 3 = 6 indices.
  auto data = Region({CellId(0, 0), CellId(0, 1), CellId(1, 1), CellId(1, 0)});
  data.CreateTerrain();
  EXPECT_EQ(data._triangles, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  ASSERT_TRUE(data.object);
  EXPECT_EQ(data.object->Name(), "New Game Object");
  EXPECT_FALSE(data.object->Parent());
  ASSERT_EQ(data.object->Components().size(), 1u);
  auto filter = data.object->GetComponent<platform::MeshFilter>();
  ASSERT_TRUE(filter);
  ASSERT_EQ(filter->SharedMesh(), data._mesh);
  const auto& mesh = data._mesh->Data();
  EXPECT_EQ(data._mesh->Name(), "州");
  // A cell's x stays x, its y becomes z, and the height is fixed at 0.2.
  EXPECT_EQ(mesh.vertices, (std::vector<Vec3>{{0, 0.2f, 0}, {0, 0.2f, 1}, {1, 0.2f, 1}, {1, 0.2f, 0}}));
  EXPECT_EQ(mesh.triangles, data._triangles);
  EXPECT_EQ(mesh.normals, std::vector<Vec3>(4, Vec3{0, 1, 0}));
  // Centre and half size: the square runs from 0 to 1 in x and z, so both are 0.5 there, while a
  // flat mesh has no extent in height.
  EXPECT_EQ(mesh.bounds, (platform::MeshBounds{{0.5f, 0.2f, 0.5f}, {0.5f, 0, 0.5f}}));
  EXPECT_EQ(mesh.colors, std::vector<Vec4>(4, kRed));
  EXPECT_TRUE(mesh.uv.empty());
  EXPECT_TRUE(mesh.tangents.empty());
}

TEST_F(MapMeshDataTest, ThePointCountDecidesTheTrianglesOrTheError) {
  // Two is the smallest count accepted: (2 - 2) * 3 = 0 indices, so a mesh exists but draws no
  // triangle.
  auto two = Region({CellId(3, 4), CellId(5, 6)});
  two.CreateTerrain();
  ASSERT_TRUE(two._mesh);
  EXPECT_EQ(two._mesh->Data().vertices.size(), 2u);
  EXPECT_TRUE(two._mesh->Data().triangles.empty());

  for (auto ids : {std::initializer_list<int>{CellId(1, 1)}, std::initializer_list<int>{}}) {
    auto few = Region(ids);
    EXPECT_THROW(few.CreateTerrain(), std::invalid_argument);
    // The refusal comes before anything is built, so a caller that catches it finds neither an
    // object nor half-filled vertices.
    EXPECT_FALSE(few.object);
    EXPECT_TRUE(few._vertices.empty());
  }
  EXPECT_EQ(engine().GetScene().RootObjects().size(), 1u);  // only the two-point object

  // Called on its own, the fan of fewer than two vertices is empty rather than (n - 2) * 3 wrapped.
  for (std::size_t n : {0u, 1u}) {
    MapMeshData bare(kRed);
    bare._vertices.assign(n, Vec3{0, 0.2f, 0});
    // Leftover indices show whether the call empties the list itself or merely adds nothing to it.
    bare._triangles = {7, 7, 7};
    bare.SetTrianglesData();
    EXPECT_TRUE(bare._triangles.empty()) << n;
  }
}

TEST_F(MapMeshDataTest, ARegionPastSixteenBitIndicesKeepsEveryVertexInItsFan) {
  MapMeshData column(kRed);
  // More than the 65536 vertices that 16-bit indices can address. Cut to 16 bits, the last index
  // 69999 would become 4463 and the fan would fold back on itself.
  constexpr int kCells = 70000;
  for (int i = 0; i < kCells; ++i) column.AddPoint(CellId(i / 1500, i % 1500));
  column.CreateTerrain();
  const auto& triangles = column._mesh->Data().triangles;
  ASSERT_EQ(triangles.size(), std::size_t{kCells - 2} * 3);
  EXPECT_EQ(std::vector<std::uint32_t>(triangles.end() - 3, triangles.end()),
            (std::vector<std::uint32_t>{0, kCells - 2, kCells - 1}));
  // The last point is i = 69999: 69999 / 1500 = 46 for x, with remainder 999 for y.
  EXPECT_EQ(column._mesh->Data().vertices.back(), (Vec3{46, 0.2f, 999}));
}

TEST_F(MapMeshDataTest, TheFirstTwentyPointsGoToTheConsole) {
  auto one = Region({120345, 1});
  one.CreateTerrain();
  EXPECT_EQ(one._vertices[0], (Vec3{12, 0.2f, 345}));
  EXPECT_EQ(Console().Messages(LogType::Log), (std::vector<std::string>{"12   345", "0   1"}));

  Console().ClearEntries();
  MapMeshData many(kRed);
  // Five points more than the console takes. The last line printed is i = 19, with y = 38, while
  // the mesh still uses all 25 points, hence 23 triangles.
  for (int i = 0; i < 25; ++i) many.AddPoint(CellId(i, 2 * i));
  many.CreateTerrain();
  const auto lines = Console().Messages(LogType::Log);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.back(), "19   38");
  EXPECT_EQ(many._mesh->Data().triangles.size(), 23u * 3);
}

TEST_F(MapMeshDataTest, TextureCoordinatesAreTakenOnlyForEveryVertex) {
  auto fits = Region({CellId(0, 0), CellId(0, 1), CellId(1, 1), CellId(1, 0)});
  // Set before SetUvData, which makes hVertCount * wVertCount coordinates; they are taken only if
  // that equals the vertex count, here 2 * 2 = 4. Tangents come along with them.
  fits.hVertCount = 2;
  fits.wVertCount = 2;
  fits.SetUvData();
  fits.CreateTerrain();
  EXPECT_EQ(fits._mesh->Data().uv, std::vector<platform::Vec2>(4, platform::Vec2{0, 0}));
  EXPECT_EQ(fits._mesh->Data().tangents, std::vector<Vec4>(4, Vec4{1, 0, 0, 1}));
  EXPECT_TRUE(Console().Messages(LogType::Error).empty());

  auto off = Region({CellId(0, 0), CellId(0, 1), CellId(1, 1), CellId(1, 0)});
  // 3 * 1 = 3 coordinates for 4 vertices. The mismatch is logged once and the mesh is still made,
  // without coordinates or tangents.
  off.hVertCount = 3;
  off.wVertCount = 1;
  off.SetUvData();
  EXPECT_EQ(off._uvs.size(), 3u);
  off.CreateTerrain();
  EXPECT_TRUE(off._mesh->Data().uv.empty());
  EXPECT_TRUE(off._mesh->Data().tangents.empty());
  EXPECT_EQ(Console().Messages(LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace zt::worldmap
