#pragma once
// The exceptions of the binding kit. Lua errors reach C++ as LuaError; conversions that cannot
// be made raise TypeMismatch; a reference used after its state is gone raises StateClosed.
#include <stdexcept>
#include <string>

namespace zt::lua {

// A Lua error caught by a protected call: the error message and the Lua traceback at the point
// of the error. what() gives both, message first.
class LuaError : public std::runtime_error {
 public:
  LuaError(std::string message, std::string traceback);

  const std::string& Message() const { return message_; }
  const std::string& Traceback() const { return traceback_; }

 private:
  std::string message_;
  std::string traceback_;
};

// A Lua value that does not fit the C++ type asked for (wrong type, out of range, not an
// integer, destroyed object). Bound functions turn it into "bad argument #n to 'Name' (...)".
class TypeMismatch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference, table or function used after its Lua state was closed, or an empty one used.
class StateClosed : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace zt::lua
