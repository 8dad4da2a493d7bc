/*
 * Holds the process-wide hooks, created on first use and reset in place.
 */
#include "net/hooks.hpp"

namespace zt::net {

NetHooks& Hooks() {
  static NetHooks hooks;
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = NetHooks{};
}

}  // namespace zt::net
