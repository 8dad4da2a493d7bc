/*
 * Ends the game through the engine, writing the trace record first so that it precedes the quit.
 */
#include "ui/fui_utils.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/engine/application.hpp"

namespace zt::ui {

void FUIUtils::QuitGame() {
  platform::Trace().Record("ui", "FUIUtils.QuitGame");
  platform::Application::Quit(0);
}

}  // namespace zt::ui
