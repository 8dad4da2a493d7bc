/*
 * Resets the networking hooks by handing over to RestoreDefaultHooks alone.
 */
#include "net/net_testing.hpp"

#include "net/hooks.hpp"

namespace zt::net {

void ResetNetState() {
  RestoreDefaultHooks();
}

}  // namespace zt::net
