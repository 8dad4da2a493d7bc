#include "resources/hooks.hpp"

#include <string_view>

#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

ResourceHooks Defaults() {
  ResourceHooks hooks;
  hooks.getLocalVersion = &ReadLocalVersionText;
  hooks.cleanHotUpdateStatus = [] {};
  hooks.lossTrackAddEvent = [](const std::string&, const std::string&, const std::string&) {};
  hooks.releaseClock = [] { return 0.0; };
  hooks.dropDocumentVersionEntry = [](const std::string&) {};
  return hooks;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

ResourceHooks& Hooks() {
  static ResourceHooks hooks = Defaults();
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = Defaults();
}

std::string ReadLocalVersionText() {
  auto bytes = ResMgr::LoadFileBytes(ResMgr::VersionFileName, false);
  if (!bytes) return "0.0.0";
  std::string_view text = Trim(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // A file of blanks alone counts as having no version.
  return text.empty() ? "0.0.0" : std::string(text);
}

}  // namespace zt::resources
