// Normals, bounds and tangents derived from a mesh, and texture coordinates that must match it.
#include <gtest/gtest.h>

#include "platform/core/log_console.hpp"
#include "platform/render/mesh_geometry.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class MeshGeometryTest : public zt::testing::EngineTest {};

// A unit quad in the x-y plane wound so that its faces point along -Z.
MeshData QuadFacingMinusZ() {
  return {.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
          .uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
          .triangles = {0, 1, 2, 0, 2, 3}};
}

TEST_F(MeshGeometryTest, NormalsAreTheNormalisedSumOfTheTrianglesTouchingAVertex) {
  struct Case {
    const char* what;
    MeshData mesh;
    std::vector<Vec3> normals;
  } cases[] = {
      {"quad facing -Z", QuadFacingMinusZ(), {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
      // Two faces at right angles: the shared edge's vertices get the diagonal.
      {"folded",
       {.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, .triangles = {0, 1, 2, 0, 3, 1}},
       {{0.70710677f, 0.70710677f, 0}, {0.70710677f, 0.70710677f, 0}, {0, 1, 0}, {1, 0, 0}}},
      {"vertex in no triangle and a degenerate one",
       {.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}}, .triangles = {0, 1, 2}},
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (auto& c : cases) {
    RecalculateNormals(c.mesh);
    ASSERT_EQ(c.mesh.normals.size(), c.normals.size()) << c.what;
    for (std::size_t i = 0; i < c.normals.size(); ++i)
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(c.mesh.normals[i][k], c.normals[i][k], 1e-6f) << c.what << " " << i;
  }
}

TEST_F(MeshGeometryTest, BoundsAreTheBoxAroundTheVertices) {
  MeshData mesh{.vertices = {{0, 0.2f, 0}, {0, 0.2f, 1}, {1, 0.2f, 1}, {1, 0.2f, 0}}};
  RecalculateBounds(mesh);
  EXPECT_EQ(mesh.bounds, (MeshBounds{{0.5f, 0.2f, 0.5f}, {0.5f, 0, 0.5f}}));
  MeshData empty{.bounds = {{1, 1, 1}, {1, 1, 1}}};
  RecalculateBounds(empty);
  EXPECT_EQ(empty.bounds, MeshBounds{});
}

TEST_F(MeshGeometryTest, TangentsFollowUWithTheSignOfV) {
  auto quad = QuadFacingMinusZ();
  RecalculateNormals(quad);
  RecalculateTangents(quad);
  EXPECT_EQ(quad.tangents, (std::vector<Vec4>(4, Vec4{1, 0, 0, -1})));

  // Mirrored texture: u runs against x, v still along y, so the sign flips.
  auto mirrored = QuadFacingMinusZ();
  mirrored.uv = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  RecalculateNormals(mirrored);
  RecalculateTangents(mirrored);
  EXPECT_EQ(mirrored.tangents, (std::vector<Vec4>(4, Vec4{-1, 0, 0, 1})));

  // No texture area anywhere, and a vertex in no triangle: the fallback.
  auto flat = QuadFacingMinusZ();
  flat.uv.assign(4, Vec2{0, 0});
  flat.vertices.push_back({9, 9, 9});
  flat.uv.push_back({0, 0});
  RecalculateNormals(flat);
  RecalculateTangents(flat);
  EXPECT_EQ(flat.tangents, (std::vector<Vec4>(5, Vec4{1, 0, 0, 1})));

  auto noUv = QuadFacingMinusZ();
  noUv.uv.clear();
  noUv.tangents = {{1, 0, 0, 1}};
  RecalculateTangents(noUv);
  EXPECT_TRUE(noUv.tangents.empty());
}

TEST_F(MeshGeometryTest, TextureCoordinatesOfAnotherCountAreRefusedWithAnErrorLine) {
  auto mesh = QuadFacingMinusZ();
  EXPECT_FALSE(SetUv(mesh, std::vector<Vec2>(3, Vec2{0, 0})));
  EXPECT_TRUE(mesh.uv.empty());
  const auto errors = Console().Messages(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("3 texture coordinates for 4 vertices"), std::string::npos) << errors[0];

  EXPECT_TRUE(SetUv(mesh, std::vector<Vec2>(4, Vec2{0.5f, 0.5f})));
  EXPECT_EQ(mesh.uv.size(), 4u);
  EXPECT_EQ(Console().Messages(LogType::Error).size(), 1u);
}

TEST(MeshData, ClearLeavesANewMesh) {
  MeshData mesh = QuadFacingMinusZ();
  mesh.colors.assign(4, Vec4{1, 1, 1, 1});
  mesh.bounds = {{1, 1, 1}, {1, 1, 1}};
  mesh.Clear();
  EXPECT_EQ(mesh, MeshData{});
}

}  // namespace
}  // namespace zt::platform
