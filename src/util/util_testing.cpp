#include "util/util_testing.hpp"

#include "util/hooks.hpp"

namespace zt::util {

void ResetUtilState() {
  RestoreDefaultHooks();
  RestoreDefaultDeviceHooks();
}

}  // namespace zt::util
