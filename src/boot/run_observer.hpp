#pragma once
// What the program that starts the game hears of the run, beyond what it can read from the game's
// state: the boot passes these on from the layers below. Every member may be empty.
#include <functional>

#include "update/hooks.hpp"

namespace zt::boot {

struct RunObserver {
  // A hot update's downloads are in place (the restart follows).
  std::function<void(const update::DownloadTotals&)> downloadsInstalled;
};

}  // namespace zt::boot
