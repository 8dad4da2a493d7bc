/*
 * Turns a runtime platform into build flags; WindowsEditor, for example, sets both editor and
 * windows, while WindowsPlayer sets windows.
 */
#include "platform/device/build_constants.hpp"

namespace zt::platform {

BuildConstants BuildConstantsFor(RuntimePlatform platform) {
  BuildConstants c;
  c.editor = IsEditorPlatform(platform);
  c.android = platform == RuntimePlatform::Android;
  c.windows = platform == RuntimePlatform::WindowsPlayer || platform == RuntimePlatform::WindowsEditor;
  c.ios = platform == RuntimePlatform::IPhonePlayer;
  return c;
}

}  // namespace zt::platform
