/*
 * Holds one process-wide hook set, filled with callable defaults on first use, so callers need no
 * test for empty hooks.
 */
#include "ui/hooks.hpp"

namespace zt::ui {
namespace {

UiHooks Defaults() {
  UiHooks hooks;
  hooks.stopGameService = [] {};
  hooks.localNow = [] { return platform::DateTime::Now(); };
  return hooks;
}

}  // namespace

UiHooks& Hooks() {
  static UiHooks hooks = Defaults();
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = Defaults();
}

}  // namespace zt::ui
