// A region mesh of a million cells: the builder's arrays, its fan and the mesh with normals and
// bounds, against one plain loop filling the same arrays and sums.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <malloc.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/engine.hpp"
#include "worldmap/cell_id.hpp"
#include "worldmap/map_mesh_data.hpp"

namespace {

using namespace zt;

std::vector<int> CellIds(int count) {
  std::vector<int> ids;
  ids.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) ids.push_back(worldmap::CellId(i / 1000, i % 1000));
  return ids;
}

void BM_CreateTerrain(benchmark::State& state) {
  platform::Engine engine;
  const auto ids = CellIds(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    worldmap::MapMeshData data({1, 0, 0, 1});
    data.points = ids;
    state.ResumeTiming();
    data.CreateTerrain();
    benchmark::DoNotOptimize(data._mesh->Data().bounds);
    state.PauseTiming();
    engine.GetScene().DestroyImmediate(data.object);
    // The scene frees dead objects at the end of a frame; without one every mesh would stay.
    engine.GetScene().ReleaseDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateTerrain)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_BareFanTriangulation(benchmark::State& state) {
  const auto ids = CellIds(static_cast<int>(state.range(0)));
  const glm::vec4 colour{1, 0, 0, 1};
  for (auto _ : state) {
    const std::size_t n = ids.size();
    std::vector<glm::vec3> vertices(n), normals(n, glm::vec3(0.0f));
    std::vector<glm::vec4> colours(n, colour);
    std::vector<std::uint32_t> triangles((n - 2) * 3);
    glm::vec3 low(ids.empty() ? 0.0f : 1e30f), high(-1e30f);
    for (std::size_t i = 0; i < n; ++i) {
      vertices[i] = {static_cast<float>(worldmap::CellX(ids[i])), 0.2f,
                     static_cast<float>(worldmap::CellY(ids[i]))};
      low = glm::min(low, vertices[i]);
      high = glm::max(high, vertices[i]);
    }
    for (std::size_t i = 0; i + 2 < n; ++i) {
      triangles[i * 3] = 0;
      triangles[i * 3 + 1] = static_cast<std::uint32_t>(i + 1);
      triangles[i * 3 + 2] = static_cast<std::uint32_t>(i + 2);
      const glm::vec3 face = glm::cross(vertices[i + 1] - vertices[0], vertices[i + 2] - vertices[0]);
      normals[0] += face;
      normals[i + 1] += face;
      normals[i + 2] += face;
    }
    for (auto& normal : normals) {
      const float length = glm::length(normal);
      if (length > 0.0f) normal /= length;
    }
    benchmark::DoNotOptimize(normals.data());
    benchmark::DoNotOptimize(colours.data());
    benchmark::DoNotOptimize(triangles.data());
    benchmark::DoNotOptimize(low + high);
  }
}
BENCHMARK(BM_BareFanTriangulation)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

// glibc moves its mmap and trim thresholds after large frees, so whether an array of a million
// cells came back as warm heap or as fresh pages for the kernel to fault in depended on which
// benchmark ran first. Fixed thresholds keep freed arrays in the heap for both sides: the ratio
// compares the work, not first-touch page faults.
int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
