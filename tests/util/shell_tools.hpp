#pragma once
// Runs the system's gzip, unzip and md5sum on files inside a test's own temporary folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zt::testing {

inline std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// Runs `command` and returns its standard output; fails the caller's expectations via the code.
inline std::string RunCaptured(const std::string& command, int* exitCode = nullptr) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  int status = ::pclose(pipe);
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

}  // namespace zt::testing
