#include "util/util_testing.hpp"

#include "util/file_utility.hpp"
#include "util/hooks.hpp"

namespace zt::util {

void ResetUtilState() {
  RestoreDefaultHooks();
  RestoreDefaultDeviceHooks();
  FileUtility::ResetSettings();
}

}  // namespace zt::util
