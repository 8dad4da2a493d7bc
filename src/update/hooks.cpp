/*
 * Holds both hook tables as function-local statics, built on first use; RestoreDefaultHooks resets
 * the UpdateHooks table and leaves FlowHooks as it is.
 */
#include "update/hooks.hpp"

namespace zt::update {

UpdateHooks& Hooks() {
  static UpdateHooks hooks;
  return hooks;
}

HotUpdateFlowHooks& FlowHooks() {
  static HotUpdateFlowHooks hooks;
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = UpdateHooks{};
}

}  // namespace zt::update
