#include "logging/hooks.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/application.hpp"

namespace zt::logging {
namespace {

std::string Trim(std::string text) {
  const char* blanks = " \t\r\n\v\f";
  std::size_t start = text.find_first_not_of(blanks);
  // Text of blanks alone has no first non-blank, so a blank stage file yields an empty stage, not
  // "Develop".
  if (start == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(blanks);
  return text.substr(start, end - start + 1);
}

void InstallDefaults(LogHooks& hooks) {
  hooks.stage = ReadPackagedStage;
  hooks.localNow = [] { return platform::DateTime::Now(); };
  hooks.loadFileBytes = [](const std::string&, bool) { return std::optional<std::string>(); };
  hooks.loadInAppFileBytes = [](const std::string& relPath) -> std::string {
    throw std::runtime_error("No package file reader installed, so no package file: " + relPath);
  };
  hooks.getData = [](const std::string&) { return std::string(); };
}

}  // namespace

std::string ReadPackagedStage() {
  std::filesystem::path file = std::filesystem::path(platform::Application::StreamingAssetsPath()) / "stage";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "Develop";
  std::ostringstream content;
  content << in.rdbuf();
  std::string text = content.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a UTF-8 byte-order mark is not part of it
  return Trim(text);
}

LogHooks& Hooks() {
  // A function-local static is built once, even when several threads make the first call.
  static LogHooks hooks = [] {
    LogHooks h;
    InstallDefaults(h);
    return h;
  }();
  return hooks;
}

void RestoreDefaultHooks() {
  InstallDefaults(Hooks());
}

}  // namespace zt::logging
