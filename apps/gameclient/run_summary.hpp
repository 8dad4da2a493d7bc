#pragma once
// The summary of a run that the runner prints at exit: the content version before and after, what
// the hot update downloaded, whether a restart happened and the game was entered, the exit status
// and where the log went. The facts are sampled once per frame and told by the boot.
#include <filesystem>
#include <optional>
#include <string>

#include "boot/run_observer.hpp"
#include "platform/engine/engine.hpp"

namespace zt::gameclient {

struct RunFacts {
  std::string versionBefore;         // the installed content version at the first check ("" if none ran)
  std::string versionAfter;          // at the end
  update::DownloadTotals downloads;  // summed over the run's hot updates
  bool restarted = false;
  bool gameEntered = false;
};

// The summary's lines, each ending in "\n".
std::string SummaryText(const RunFacts& facts, int exitCode,
                        const std::optional<std::filesystem::path>& logFile);

class RunSummary {
 public:
  RunSummary() = default;
  ~RunSummary();
  RunSummary(const RunSummary&) = delete;
  RunSummary& operator=(const RunSummary&) = delete;

  // Samples at the end of every frame of `engine` from now on.
  void Attach(platform::Engine& engine);
  // What the boot tells this summary; valid while it lives.
  boot::RunObserver Observer();
  void Sample();

  const RunFacts& Facts() const { return facts_; }

 private:
  RunFacts facts_;
  platform::Engine* engine_ = nullptr;
  platform::Engine::HookId hook_ = 0;
};

}  // namespace zt::gameclient
