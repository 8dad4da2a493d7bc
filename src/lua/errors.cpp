/*
 * Builds LuaError, whose what() joins message and traceback while both stay readable separately.
 */
#include "lua/errors.hpp"

#include <utility>

namespace zt::lua {

namespace {
std::string Joined(const std::string& message, const std::string& traceback) {
  return traceback.empty() ? message : message + "\n" + traceback;
}
}  // namespace

// The base is initialised first, so Joined reads both strings before they are moved into the
// members.
LuaError::LuaError(std::string message, std::string traceback)
    : std::runtime_error(Joined(message, traceback)),
      message_(std::move(message)),
      traceback_(std::move(traceback)) {}

}  // namespace zt::lua
