/*
 * Gathers facts about a run and formats them as text. Two sources feed the same RunFacts: a sample
 * at the end of each frame reads global state of the update and boot code, and the observer adds
 * download totals as the boot reports them. The formatting functions work from the finished facts
 * alone, so they can run after the engine has gone.
 */
#include "run_summary.hpp"

#include <cstdio>

#include "boot/lua_game.hpp"
#include "boot/main.hpp"
#include "update/check/game_version.hpp"

namespace zt::gameclient {

namespace {
std::string Bytes(std::int64_t bytes) {
  char text[32];
  // Units step at 1024: 1023 prints as "1023 bytes", 1536 as "1.5 KiB" and 1048576 as "1.0 MiB".
  if (bytes < 1024)
    std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
  else if (bytes < 1024 * 1024)
    std::snprintf(text, sizeof text, "%.1f KiB", static_cast<double>(bytes) / 1024);
  else
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024 * 1024));
  return text;
}

std::string Versions(const RunFacts& facts) {
  if (facts.versionBefore.empty() && facts.versionAfter.empty()) return "unknown (no version check ran)";
  // One version is printed when nothing changed; an arrow appears only when two different versions
  // were seen, as in "1.0 -> 1.1".
  if (facts.versionBefore == facts.versionAfter || facts.versionBefore.empty()) return facts.versionAfter;
  return facts.versionBefore + " -> " + facts.versionAfter;
}

std::string Downloads(const update::DownloadTotals& d) {
  if (d.files == 0) return "none";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", d.seconds);
  return std::to_string(d.files) + (d.files == 1 ? " file, " : " files, ") + Bytes(d.bytes) + " in " +
         seconds;
}
}  // namespace

std::string SummaryText(const RunFacts& facts, int exitCode,
                        const std::optional<std::filesystem::path>& logFile) {
  std::string text = "summary of the run\n";
  text += "  version:   " + Versions(facts) + "\n";
  text += "  downloads: " + Downloads(facts.downloads) + "\n";
  text += std::string("  restart:   ") + (facts.restarted ? "yes" : "no") + "\n";
  text += std::string("  game:      ") + (facts.gameEntered ? "entered" : "not entered") + "\n";
  text += "  exit:      " + std::to_string(exitCode) + "\n";
  if (logFile) text += "  log:       " + logFile->string() + "\n";
  return text;
}

RunSummary::~RunSummary() {
  // The summary may outlive the engine, so the hook is removed only if that engine is still the
  // current one.
  if (engine_ && platform::Engine::CurrentOrNull() == engine_) engine_->RemoveFrameHook(hook_);
}

void RunSummary::Attach(platform::Engine& engine) {
  engine_ = &engine;
  hook_ = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { Sample(); });
}

boot::RunObserver RunSummary::Observer() {
  boot::RunObserver observer;
  observer.downloadsInstalled = [this](const update::DownloadTotals& totals) {
    // Added and not assigned, because a run can install more than one hot update.
    facts_.downloads.files += totals.files;
    facts_.downloads.bytes += totals.bytes;
    facts_.downloads.seconds += totals.seconds;
  };
  return observer;
}

void RunSummary::Sample() {
  if (const auto& local = update::GameVersion::LocalVersion) {
    // Set by the first sample that finds a version and then left alone, while versionAfter follows
    // each later sample.
    if (facts_.versionBefore.empty()) facts_.versionBefore = local->String;
    facts_.versionAfter = local->String;
  }
  // The flags are only ever raised, so a restart or an entered game stays recorded even if a later
  // frame no longer shows it.
  if (boot::Main::Restarted()) facts_.restarted = true;
  if (boot::Main* main = boot::Main::Instance.Get())
    if (main->GetComponent<boot::LuaGame>()) facts_.gameEntered = true;
}

}  // namespace zt::gameclient
