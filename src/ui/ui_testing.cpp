#include "ui/ui_testing.hpp"

#include "ui/emoji_registry.hpp"

namespace zt::ui {

void ResetUiState() {
  EmojiMgr::getInstance().ClearAll();
}

}  // namespace zt::ui
