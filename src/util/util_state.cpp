/*
 * Holds the one shared state object, built on the first call.
 */
#include "util/util_state.hpp"

namespace zt::util {

Util::State& Util::state() {
  static State instance;
  return instance;
}

}  // namespace zt::util
