/*
 * Keeps one process-wide set of callbacks, each with a default, so callers can invoke them before
 * anything is installed.
 */
#include "sdk/hooks.hpp"

namespace zt::sdk {
namespace {

SdkHooks Defaults() {
  SdkHooks hooks;
  hooks.gateStage = [] { return std::string("Develop"); };
  hooks.gameIdAndroid = [] { return util::NullableText(); };
  hooks.country = [] { return std::string(); };
  hooks.gateUrl = [] { return util::NullableText(std::string()); };
  hooks.configValue = [](std::string_view) { return util::NullableText(); };
  return hooks;
}

}  // namespace

SdkHooks& Hooks() {
  static SdkHooks hooks = Defaults();
  return hooks;
}

void RestoreDefaultHooks() {
  // Assigns into the same object, so references already taken from Hooks() stay valid.
  Hooks() = Defaults();
}

}  // namespace zt::sdk
