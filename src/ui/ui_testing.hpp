#pragma once
// For tests: the game's UI glue as in a fresh process (no emoji registered, no error console, default hooks).
namespace zt::ui {

void ResetUiState();

}  // namespace zt::ui
