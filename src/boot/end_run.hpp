#pragma once
// A boot or restart step that throws leaves the player on a stopped screen for good: the error is
// logged and the run ends with the reason instead of hanging.
#include <exception>
#include <string_view>

namespace zt::boot {

// Logs "<what> failed: <error>" and ends the run with that reason.
void EndRunOnError(std::string_view what, const std::exception& error);

}  // namespace zt::boot
