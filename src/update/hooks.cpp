/*
 * Keeps one process-wide hook set; a reset empties every hook.
 */
#include "update/hooks.hpp"

namespace zt::update {

UpdateHooks& Hooks() {
  static UpdateHooks hooks;
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = UpdateHooks{};
}

}  // namespace zt::update
