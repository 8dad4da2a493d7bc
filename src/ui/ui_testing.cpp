/*
 * Undoes process-wide UI state between tests, restoring the default hooks as the last step.
 */
#include "ui/ui_testing.hpp"

#include "ui/emoji_registry.hpp"
#include "ui/fui_utils.hpp"
#include "ui/hooks.hpp"

namespace zt::ui {

void ResetUiState() {
  EmojiMgr::getInstance().ClearAll();
  FUIUtils::StopLogConsole();
  RestoreDefaultHooks();
}

}  // namespace zt::ui
