#pragma once
// Turns a region's cells into one flat mesh: a vertex per cell at height 0.2, every vertex in the
// region's colour, triangles fanned around the first cell.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/game_object.hpp"
#include "worldmap/map_data.hpp"

namespace zt::worldmap {

class MapMeshData {
 public:
  static constexpr int width = 1500;

  explicit MapMeshData(Colour color) : mainColor(color) {}

  void AddPoint(int logicId) { points.push_back(logicId); }
  // Vertices and colours of the points, their fan and the mesh object. Throws std::invalid_argument
  // for fewer than two points, before anything is built.
  void CreateTerrain();
  void SetTrianglesData();
  // A new root object showing a new mesh of the built arrays, its normals, bounds and tangents
  // recomputed.
  void DrawMesh();
  // hVertCount x wVertCount zero texture coordinates.
  void SetUvData();

  std::string MapType = "州";
  std::vector<int> points;
  Colour mainColor;
  int hVertCount = 0;
  int wVertCount = 0;

  std::vector<platform::Vec3> _vertices;
  std::vector<Colour> _color;
  std::vector<std::uint32_t> _triangles;
  std::vector<platform::Vec2> _uvs;
  std::shared_ptr<platform::Mesh> _mesh;
  // The object DrawMesh made.
  platform::Handle<platform::GameObject> object;
};

}  // namespace zt::worldmap
