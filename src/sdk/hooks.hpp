#pragma once
// Upward calls of the SDK layer: the gate configuration lives in the update layer above, which
// installs these when it starts; tests install fakes.
#include <functional>
#include <string>
#include <string_view>

#include "util/nullable_text.hpp"

namespace zt::sdk {

struct SdkHooks {
  // GateConfig.GetStage(). Default: "Develop".
  std::function<std::string()> gateStage;
  // GateConfig.GameID_Android(). Default: null.
  std::function<util::NullableText()> gameIdAndroid;
  // GateConfig.GetCountry(). Default: "".
  std::function<std::string()> country;
  // GateConfig.GateUrl(), the base the game-event reports post to. Default: "" (no gate known).
  std::function<util::NullableText()> gateUrl;
  // GateConfig.GetValue(key), a key of the stage section's "config.json". Default: null.
  std::function<util::NullableText(std::string_view key)> configValue;
};

SdkHooks& Hooks();
void RestoreDefaultHooks();

}  // namespace zt::sdk
