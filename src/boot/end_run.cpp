/*
 * Joins the failed step and the exception's text into one reason, logs it, then fails the
 * application with it.
 */
#include "boot/end_run.hpp"

#include <string>

#include "logging/log.hpp"
#include "platform/engine/application.hpp"

namespace zt::boot {

void EndRunOnError(std::string_view what, const std::exception& error) {
  const std::string reason = std::string(what) + " failed: " + error.what();
  logging::Log::Error(reason);
  platform::Application::Fail(reason);
}

}  // namespace zt::boot
