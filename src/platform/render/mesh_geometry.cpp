/*
 * Derives normals, bounds and tangents from a mesh's arrays and writes them back into the same
 * MeshData. Nothing is refreshed by itself when the vertices change, and tangents use the normals
 * stored at that moment, so recalculate normals first. Triangle indices are used unchecked: each
 * must be below the vertex count.
 */
#include "platform/render/mesh_geometry.hpp"

#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/log_console.hpp"

namespace zt::platform {
namespace {

glm::vec3 ToGlm(const Vec3& v) {
  return {v[0], v[1], v[2]};
}
glm::vec2 ToGlm(const Vec2& v) {
  return {v[0], v[1]};
}
Vec3 FromGlm(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

// Zero stays zero instead of turning into NaN.
glm::vec3 NormalisedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void RecalculateNormals(MeshData& mesh) {
  std::vector<glm::vec3> sums(mesh.vertices.size(), glm::vec3(0.0f));
  // An incomplete last triangle is ignored: with 7 indices the loop runs for t = 0 and t = 3 and
  // leaves index 6 unused.
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const auto a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    const glm::vec3 pa = ToGlm(mesh.vertices[a]);
    // Left unnormalised on purpose of the sum: the length is twice the triangle's area, so a
    // larger triangle pulls a shared vertex's normal further towards its own.
    const glm::vec3 face = glm::cross(ToGlm(mesh.vertices[b]) - pa, ToGlm(mesh.vertices[c]) - pa);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  mesh.normals.resize(sums.size());
  for (std::size_t i = 0; i < sums.size(); ++i) mesh.normals[i] = FromGlm(NormalisedOrZero(sums[i]));
}

void RecalculateBounds(MeshData& mesh) {
  if (mesh.vertices.empty()) {
    mesh.bounds = {};
    return;
  }
  glm::vec3 low = ToGlm(mesh.vertices.front()), high = low;
  for (const auto& v : mesh.vertices) {
    low = glm::min(low, ToGlm(v));
    high = glm::max(high, ToGlm(v));
  }
  // A mesh spanning x from -1 to 3 gets centre 1 and half size 2.
  mesh.bounds = {FromGlm((low + high) * 0.5f), FromGlm((high - low) * 0.5f)};
}

void RecalculateTangents(MeshData& mesh) {
  if (mesh.uv.empty() || mesh.uv.size() != mesh.vertices.size()) {
    mesh.tangents.clear();
    return;
  }
  const std::size_t n = mesh.vertices.size();
  std::vector<glm::vec3> alongU(n, glm::vec3(0.0f)), alongV(n, glm::vec3(0.0f));
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const auto a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    const glm::vec3 e1 = ToGlm(mesh.vertices[b]) - ToGlm(mesh.vertices[a]);
    const glm::vec3 e2 = ToGlm(mesh.vertices[c]) - ToGlm(mesh.vertices[a]);
    const glm::vec2 d1 = ToGlm(mesh.uv[b]) - ToGlm(mesh.uv[a]);
    const glm::vec2 d2 = ToGlm(mesh.uv[c]) - ToGlm(mesh.uv[a]);
    const float area = d1.x * d2.y - d2.x * d1.y;
    // Dividing by a zero area would put infinities or NaN into the sums of vertices shared with
    // good triangles.
    if (area == 0.0f) continue;
    // Solves e1 = u * d1.x + v * d1.y and e2 = u * d2.x + v * d2.y for the directions in which u
    // and v grow.
    const glm::vec3 u = (e1 * d2.y - e2 * d1.y) / area;
    const glm::vec3 v = (e2 * d1.x - e1 * d2.x) / area;
    for (auto i : {a, b, c}) {
      alongU[i] += u;
      alongV[i] += v;
    }
  }
  mesh.tangents.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 normal = mesh.normals.size() == n ? ToGlm(mesh.normals[i]) : glm::vec3(0.0f);
    // Removing the part along the normal needs a unit normal. Without matching normals a zero
    // vector stands in, nothing is removed, and w below comes out as 1.
    const glm::vec3 tangent = NormalisedOrZero(alongU[i] - normal * glm::dot(normal, alongU[i]));
    if (tangent == glm::vec3(0.0f)) {
      mesh.tangents[i] = {1, 0, 0, 1};
      continue;
    }
    const float w = glm::dot(glm::cross(normal, tangent), alongV[i]) < 0.0f ? -1.0f : 1.0f;
    mesh.tangents[i] = {tangent.x, tangent.y, tangent.z, w};
  }
}

// An empty list is accepted too: it clears the coordinates and returns true without an error line.
bool SetUv(MeshData& mesh, std::vector<Vec2> uv) {
  if (!uv.empty() && uv.size() != mesh.vertices.size()) {
    Console().LogError("Mesh.uv is out of bounds: " + std::to_string(uv.size()) +
                       " texture coordinates for " + std::to_string(mesh.vertices.size()) +
                       " vertices; the mesh keeps none");
    mesh.uv.clear();
    return false;
  }
  mesh.uv = std::move(uv);
  return true;
}

}  // namespace zt::platform
