// Downloads from the content host on loopback into the same document folder: the framework's
// downloader (five parallel transfers, MD5 checks, engine frames run back to back) against "Raw",
// one in-process libcurl multi handle with five transfers that hashes each body as it arrives.
// Goal: the framework within 1.3x of Raw for 20 files of 5 MB; 500 files of 10 KB are a figure of
// their own (one transfer starts per frame by design).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "devservers/content_host.hpp"
#include "hot_update/raw_parallel_fetch.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "resources/k_resource_module.hpp"
#include "update/hooks.hpp"
#include "update/versions/downloader.hpp"
#include "util/md5.hpp"

namespace {

namespace fs = std::filesystem;
using zt::update::FileVersion;

// The files on disk under root, their expected sizes and digests, and the server that offers them.
// The server has to stay alive as long as the URLs in files are used.
struct Content {
  fs::path root;
  std::vector<FileVersion> files;
  std::unique_ptr<zt::devservers::ContentHostServer> server;
};

// Builds the content for one count and size on first use and returns the same object afterwards,
// so both downloaders fetch identical files from the same server and the setup is not repeated.
// The fixed seed makes the bytes the same in every process. The reference stays valid because the
// map holds the content by pointer until the process ends.
Content& Prepared(int count, std::size_t size) {
  static std::map<std::pair<int, std::size_t>, std::unique_ptr<Content>> made;
  auto& slot = made[{count, size}];
  if (slot) return *slot;
  slot = std::make_unique<Content>();
  slot->root = fs::temp_directory_path() /
               ("zt-hot-update-bench-" + std::to_string(count) + "-" + std::to_string(size));
  fs::create_directories(slot->root / "files");
  std::mt19937 random(7);
  std::string body(size, '\0');
  slot->server = std::make_unique<zt::devservers::ContentHostServer>(slot->root);
  for (int i = 0; i < count; ++i) {
    for (auto& c : body) c = static_cast<char>(random());
    // The name serves as the path below root, the path in the URL and the path below the document
    // folder, so it has to suit all three.
    const std::string name = "files/f" + std::to_string(i) + ".bin";
    std::ofstream(slot->root / name, std::ios::binary) << body;
    FileVersion file;
    file.Name = name;
    file.Url = slot->server->Url() + "/" + name;
    file.MD5 = zt::util::Md5Hex(zt::util::AsBytes(body));
    file.Size = static_cast<std::int64_t>(size);
    slot->files.push_back(file);
  }
  return *slot;
}

constexpr int kParallel = 5;

// Times one whole download per iteration, including the creation of the downloader. The routine
// advances through engine frames, which run with no pause between them, so no frame-rate wait
// enters the figure.
void FrameworkFramesBackToBack(benchmark::State& state, int count, std::size_t size) {
  Content& content = Prepared(count, size);
  const fs::path documents = content.root / "documents";
  zt::platform::EngineOptions options;
  options.persistentDataPath = documents.string();
  zt::platform::Engine engine(std::move(options));
  auto host = zt::platform::GameObject::Create("Boot")->AddComponent<zt::platform::Component>();
  // The hook captures the local host by reference, so it has to be cleared before this function
  // returns; otherwise a later call would reach a destroyed handle.
  zt::update::Hooks().bootComponent = [&host]() -> zt::platform::Component* { return host.Get(); };
  for (auto _ : state) {
    state.PauseTiming();
    // Emptying the folder is left untimed, and it makes every iteration write all files anew.
    fs::remove_all(documents);
    fs::create_directories(documents);
    state.ResumeTiming();
    auto downloader = std::make_shared<zt::update::Downloader>(kParallel, content.files, nullptr, "");
    zt::platform::RoutineHandle run = host->StartRoutine(downloader->Start(false));
    while (run.Running()) engine.RunFrame();
    if (downloader->FinishedCount != count) state.SkipWithError("not every file arrived");
  }
  zt::update::Hooks().bootComponent = nullptr;
  // Counts the payload only: 20 files of 5,242,880 bytes make 104,857,600 bytes per iteration.
  state.SetBytesProcessed(state.iterations() * count * static_cast<std::int64_t>(size));
}

void RawCurlMulti(benchmark::State& state, int count, std::size_t size) {
  Content& content = Prepared(count, size);
  const fs::path documents = content.root / "documents";
  std::vector<zt::bench::RawFetchTarget> targets;
  for (const auto& file : content.files) targets.push_back({file.Url, documents / file.Name, file.MD5});
  // Created outside the loop, so later iterations can reuse open connections instead of paying for
  // new ones.
  zt::bench::RawParallelFetch fetch(kParallel);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(documents);
    fs::create_directories(documents);
    state.ResumeTiming();
    if (const std::string failure = fetch.Run(targets); !failure.empty())
      state.SkipWithError(failure.c_str());
  }
  state.SetBytesProcessed(state.iterations() * count * static_cast<std::int64_t>(size));
}

// Wall time is the measure because a download spends much of its time waiting, which the main
// thread's CPU time would leave out.
BENCHMARK_CAPTURE(FrameworkFramesBackToBack, Large20x5MB, 20, 5u << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RawCurlMulti, Large20x5MB, 20, 5u << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FrameworkFramesBackToBack, Small500x10KB, 500, 10u << 10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RawCurlMulti, Small500x10KB, 500, 10u << 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
