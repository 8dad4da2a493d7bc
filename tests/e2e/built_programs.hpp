#pragma once
// For tests that start the built programs and scripts: where the build is, shell quoting and
// whole-file reads.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "support/run_command.hpp"

namespace zt::testing {

inline std::filesystem::path BuiltBinaryDir() {
  const char* env = std::getenv("ZT_BINARY_DIR");
  return std::filesystem::path(env ? env : ZT_BINARY_DIR);
}

inline std::filesystem::path BuiltApp(const char* app) {
  return BuiltBinaryDir() / "apps" / app;
}

inline std::string ShellQuoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The programs scripts/run-main-job starts, below the build's apps/ folder.
inline constexpr const char* kMainJobApps[] = {"gameclient/gameclient", "devservers/devservers",
                                               "bundle-builder/bundle-builder"};

// Runs scripts/run-main-job with the built programs and `runDir` as its run folder: its exit
// status and everything it printed.
inline std::pair<int, std::string> RunMainJob(const std::filesystem::path& runDir) {
  const std::filesystem::path script = std::filesystem::path(ZT_SOURCE_DIR) / "scripts/run-main-job";
  return RunCommand("ZT_RUN_DIR=" + ShellQuoted(runDir) + " " + ShellQuoted(script) + " " +
                    ShellQuoted(BuiltBinaryDir()));
}

}  // namespace zt::testing
