// Loading N bundles (100, 1,000 and 10,000, the benchmark's argument) with a dependency graph of
// depth 3 and getting one asset from each, against reading the same bundle files' bytes with
// plain reads, so the growth with the number of bundles shows. The package is a desktop player's
// folder, so both read the same plain files.
//   level 0: 60% of N, bundle i uses level 1 bundle i % (30% of N)
//   level 1: 30% of N, bundle j uses level 2 bundle j % (10% of N)
//   level 2: 10% of N
// Every iteration starts from nothing loaded (DisposeAll and a new manifest preload, untimed).
// One package exists at a time: a new size builds its own package in a fresh process state.
// The call trace is off, as in the shipped client.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/package_builder.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resources_testing.hpp"

namespace {

namespace fs = std::filesystem;
using zt::resources::ResMgr;

// Bundles per dependency level for `count` bundles in all (a multiple of 10).
std::array<int, 3> Levels(int count) {
  return {count / 10 * 6, count / 10 * 3, count / 10};
}

std::string Node(int level, int index) {
  std::string node = "l";
  node += std::to_string(level);
  node += 'n';
  node += std::to_string(index);
  return node;
}

// Each asset gets a folder of its own: level 1, index 5 gives g/l1n5/l1n5.bytes.
std::string AssetPath(int level, int index) {
  const std::string node = Node(level, index);
  return "g/" + node + "/" + node + ".bytes";
}

zt::resources::PackageSpec Content(const std::array<int, 3>& levels) {
  zt::resources::PackageSpec packageSpec;
  packageSpec.platformName = "MacOS";
  packageSpec.version = "1.0.0";
  packageSpec.stage = "formal";
  packageSpec.rules = zt::resources::ParseBundleRules(
      R"([{"Dir": "Assets/BundleResources/g", "Strategy": 0, "MD5": false}])");
  std::mt19937 random(7);
  for (int level = 0; level < 3; ++level) {
    for (int i = 0; i < levels[level]; ++i) {
      std::string payload(4096, '\0');
      for (auto& byte : payload) byte = static_cast<char>(random());
      zt::resources::SourceAsset asset;
      asset.path = AssetPath(level, i);
      asset.asset = std::make_shared<zt::platform::TextAsset>(Node(level, i), payload);
      if (level < 2) asset.references.push_back(AssetPath(level + 1, i % levels[level + 1]));
      packageSpec.assets.push_back(std::move(asset));
    }
  }
  return packageSpec;
}

// A package folder in a temporary directory and an engine whose package it is.
struct Package {
  int count;
  fs::path root;
  std::unique_ptr<zt::platform::Engine> engine;
  // The four vectors run in parallel: entry k of each describes the same bundle, in level order,
  // so entry 600 is the first of level 1.
  std::vector<std::string> assetPaths;
  std::vector<fs::path> bundleFiles;
  std::vector<std::uint64_t> offsets;
  std::vector<std::string> assetNames;

  explicit Package(int bundles) : count(bundles) {
    root = fs::temp_directory_path() / ("zt-bundle-bench-" + std::to_string(std::random_device{}()));
    const auto levels = Levels(count);
    const auto tree = zt::resources::BuildPackage(Content(levels));
    zt::resources::WritePackageFolder(tree, root / "package");
    fs::create_directories(root / "documents");
    zt::platform::EngineOptions options;
    options.platform = zt::platform::RuntimePlatform::OSXPlayer;
    options.persistentDataPath = (root / "documents").string();
    options.streamingAssetsPath = (root / "package").string();
    options.dataPath = (root / "Game.app").string();
    options.temporaryCachePath = (root / "cache").string();
    engine = std::make_unique<zt::platform::Engine>(std::move(options));
    zt::resources::KResourceModule::Instance(false);
    ResMgr::SetFileSearchStrategy();
    ResMgr::PreloadManifest();
    for (int level = 0; level < 3; ++level)
      for (int i = 0; i < levels[level]; ++i) {
        assetPaths.push_back(AssetPath(level, i));
        const auto* bundle = tree.FindBundle("g/g/" + Node(level, i));
        bundleFiles.push_back(root / "package" / bundle->file);
        offsets.push_back(static_cast<std::uint64_t>(bundle->offset));
        assetNames.push_back(Node(level, i));
      }
  }
  ~Package() {
    ResMgr::DisposeAll();
    zt::resources::ResetResourceState();
    engine.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

// The package in use. Released at the end of main: at static destruction time the resource
// layer's tables that its teardown empties may be gone already.
std::unique_ptr<Package> package;

// The package of `bundles` bundles; the one of another size goes first (the resource layer's
// roots are built once per state).
Package& Shared(int bundles) {
  if (!package || package->count != bundles) {
    package.reset();
    package = std::make_unique<Package>(bundles);
  }
  return *package;
}

void BundleCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("bundles")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

void BM_LoadBundlesAndGetOneAssetEach(benchmark::State& state) {
  Package& package = Shared(static_cast<int>(state.range(0)));
  auto& res = *ResMgr::Instance();
  for (auto _ : state) {
    for (const auto& path : package.assetPaths) {
      auto asset = res.GetAsset<zt::platform::TextAsset>(path, "");
      if (!asset) throw std::runtime_error("no asset " + path);
      benchmark::DoNotOptimize(asset->Bytes().data());
    }
    state.PauseTiming();
    ResMgr::DisposeAll();
    ResMgr::PreloadManifest();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(package.assetPaths.size()));
}
BENCHMARK(BM_LoadBundlesAndGetOneAssetEach)->Apply(BundleCounts);

// The engine's part alone: each bundle file opened at its offset and its asset loaded, without
// naming, lookups, dependencies or counts.
void BM_EngineBundleLoadsAlone(benchmark::State& state) {
  Package& package = Shared(static_cast<int>(state.range(0)));
  std::vector<std::shared_ptr<zt::platform::AssetBundle>> bundles;
  bundles.reserve(package.bundleFiles.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < package.bundleFiles.size(); ++i) {
      auto bundle =
          zt::platform::AssetBundle::LoadFromFile(package.bundleFiles[i].string(), 0, package.offsets[i]);
      if (!bundle) throw std::runtime_error("cannot load " + package.bundleFiles[i].string());
      benchmark::DoNotOptimize(bundle->LoadAsset<zt::platform::TextAsset>(package.assetNames[i]).get());
      bundles.push_back(std::move(bundle));
    }
    state.PauseTiming();
    for (auto& bundle : bundles) bundle->Unload(true);
    bundles.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(package.bundleFiles.size()));
}
BENCHMARK(BM_EngineBundleLoadsAlone)->Apply(BundleCounts);

void BM_RawReadOfTheSameFiles(benchmark::State& state) {
  Package& package = Shared(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& file : package.bundleFiles) {
      std::ifstream in(file, std::ios::binary);
      std::string bytes(fs::file_size(file), '\0');
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!in) throw std::runtime_error("cannot read " + file.string());
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(package.bundleFiles.size()));
}
BENCHMARK(BM_RawReadOfTheSameFiles)->Apply(BundleCounts);

}  // namespace

int main(int argc, char** argv) {
  // The shipped client records no call trace unless asked; neither do these runs.
  zt::platform::Trace().SetRecording(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  package.reset();
  benchmark::Shutdown();
  return 0;
}
