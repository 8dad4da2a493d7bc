/*
 * Joins the operation name into the warning's format string and passes the message as an argument.
 */
#include "net/net_log.hpp"

#include <string>

#include "logging/log.hpp"

namespace zt::net::detail {

void LogFailure(std::string_view what, std::string_view message) {
  logging::Log::Warning(std::string(what) + " Err: {0}, StackTrace: {1}", std::string(message),
                        std::string());
}

}  // namespace zt::net::detail
