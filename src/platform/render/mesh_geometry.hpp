#pragma once
// What the engine derives from a mesh's vertices: normals, bounds and tangents, and the check that
// texture coordinates match the vertices.
#include <vector>

#include "platform/assets/asset_types.hpp"

namespace zt::platform {

// Per vertex the sum of its triangles' cross(b - a, c - a), normalised; a zero sum stays zero.
void RecalculateNormals(MeshData& mesh);
// Centre and half sizes of the box around the vertices; zero for a mesh without any.
void RecalculateBounds(MeshData& mesh);
// Per vertex the summed direction of increasing u, made perpendicular to the normal, with w = +-1
// so that cross(normal, tangent) * w points along increasing v. Triangles without texture area add
// nothing; a vertex left without any gets (1, 0, 0, 1). A mesh without texture coordinates gets none.
void RecalculateTangents(MeshData& mesh);
// Sets the texture coordinates; a count other than the vertex count is refused with an engine
// error line and the mesh keeps none. Returns whether they were taken.
bool SetUv(MeshData& mesh, std::vector<Vec2> uv);

}  // namespace zt::platform
