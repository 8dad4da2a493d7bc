#pragma once
// The facade's one output sink. A host that wants the facade's output installs one.
#include <any>

#include "debuglib/log_level.hpp"

namespace zt::debuglib {

class ILogHelper {
 public:
  virtual ~ILogHelper() = default;
  // `message` is the caller's object as given, or the text (a std::string) of the other forms.
  virtual void Log(LogLevel level, const std::any& message) = 0;
};

}  // namespace zt::debuglib
