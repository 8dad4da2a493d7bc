#pragma once
// For tests: the resource layer as in a fresh process (no roots, UseDocFiles true, empty rule
// caches and name map, an empty instance pool, default hooks, no kept Java helper handle). Loaded bundles are
// the engine's; tests unload them themselves.
namespace zt::resources {

void ResetResourceState();

}  // namespace zt::resources
