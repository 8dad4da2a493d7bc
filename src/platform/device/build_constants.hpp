#pragma once
// The compile-time facts of a build (the engine's editor and target defines). A headless build
// plays the profile of its runtime platform: a player is built for its own target, and an editor
// builds for the standalone target of the system it runs on.
#include "platform/engine/application.hpp"

namespace zt::platform {

struct BuildConstants {
  bool editor = false;
  bool android = false;
  bool windows = false;
  bool ios = false;
  bool operator==(const BuildConstants&) const = default;
};

BuildConstants BuildConstantsFor(RuntimePlatform platform);

}  // namespace zt::platform
