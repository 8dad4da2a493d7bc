#pragma once
// The loading view's controller, as far as the boot needs it: every call is recorded in the call
// trace (layer "update"); nothing is shown.
#include <string>
#include <string_view>

namespace zt::update {

class HULoading {
 public:
  // Set when the view's UI package has been added; the boot clears it when entering the game.
  static bool packageAdded;

  static void Open();
  static void Close();
  // The closing transition.
  static void ClosePlay();
  // The upper status line.
  static void SetLoadingTipUp(std::string_view text);
  static bool IsOpen();
};

}  // namespace zt::update
