/*
 * Restores both sets of hooks, then the FileUtility settings and the PkgEditor configuration.
 */
#include "util/util_testing.hpp"

#include "util/file_utility.hpp"
#include "util/hooks.hpp"
#include "util/pkg_editor.hpp"

namespace zt::util {

void ResetUtilState() {
  RestoreDefaultHooks();
  RestoreDefaultDeviceHooks();
  FileUtility::ResetSettings();
  PkgEditor::ResetConf();
}

}  // namespace zt::util
