/*
 * Builds a mesh from a list of cell ids. CreateTerrain fills the vertices and colours, then calls
 * SetTrianglesData, which takes its size from the vertices, and last DrawMesh, which copies the
 * arrays into a new mesh. Texture coordinates are handed over as _uvs holds them, since
 * CreateTerrain does not set them.
 */
#include "worldmap/map_mesh_data.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/log_console.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_geometry.hpp"
#include "worldmap/cell_id.hpp"

namespace zt::worldmap {
namespace {

constexpr std::size_t kLoggedPoints = 20;

}  // namespace

void MapMeshData::CreateTerrain() {
  if (points.size() < 2)
    throw std::invalid_argument("CreateTerrain needs at least two points, the region has " +
                                std::to_string(points.size()));
  _vertices.resize(points.size());
  _color.assign(points.size(), mainColor);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const int x = CellX(points[i]), y = CellY(points[i]);
    // The cell's y becomes the vertex's z, so the region lies flat.
    _vertices[i] = {static_cast<float>(x), 0.2f, static_cast<float>(y)};
    if (i < kLoggedPoints) platform::Console().Log(std::to_string(x) + "   " + std::to_string(y));
  }
  SetTrianglesData();
  DrawMesh();
}

void MapMeshData::SetTrianglesData() {
  const std::size_t n = _vertices.size();
  // Below two vertices the unsigned n - 2 would wrap round. Five vertices give nine indices: 0 1
  // 2, 0 2 3, 0 3 4.
  _triangles.resize(n < 2 ? 0 : (n - 2) * 3);
  for (std::size_t i = 0; i + 2 < n; ++i) {
    _triangles[i * 3] = 0;
    _triangles[i * 3 + 1] = static_cast<std::uint32_t>(i + 1);
    _triangles[i * 3 + 2] = static_cast<std::uint32_t>(i + 2);
  }
}

void MapMeshData::DrawMesh() {
  object = platform::GameObject::Create("New Game Object");
  auto filter = object->AddComponent<platform::MeshFilter>();
  _mesh = std::make_shared<platform::Mesh>(MapType);
  auto& mesh = _mesh->MutableData();
  mesh.Clear();
  mesh.vertices = _vertices;
  platform::SetUv(mesh, _uvs);
  mesh.colors = _color;
  mesh.triangles = _triangles;
  platform::RecalculateNormals(mesh);
  platform::RecalculateBounds(mesh);
  platform::RecalculateTangents(mesh);
  filter->SetSharedMesh(_mesh);
}

void MapMeshData::SetUvData() {
  // Negative counts become 0 before the cast, and multiplying as size_t keeps large products out
  // of int overflow.
  _uvs.assign(
      static_cast<std::size_t>(std::max(hVertCount, 0)) * static_cast<std::size_t>(std::max(wVertCount, 0)),
      platform::Vec2{0, 0});
}

}  // namespace zt::worldmap
