#pragma once
// The UI utilities, as far as the loading view's dialogs need them: quitting the game. For now the
// quit is the engine's own (the runner ends with status 0).
namespace zt::ui {

class FUIUtils {
 public:
  // Ends the application after this frame (recorded in the call trace).
  static void QuitGame();
};

}  // namespace zt::ui
