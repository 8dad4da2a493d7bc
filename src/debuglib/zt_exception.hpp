#pragma once
// The debug library's failure type; a wrapped failure keeps its cause.
#include <exception>
#include <stdexcept>
#include <string>

namespace zt::debuglib {

class ZTException : public std::runtime_error {
 public:
  ZTException() : std::runtime_error("Exception of type 'ZTException' was thrown.") {}
  explicit ZTException(const std::string& message) : std::runtime_error(message) {}
  ZTException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}

  // The cause this one wraps, or null.
  const std::exception_ptr& InnerException() const { return inner_; }
  // Throws the cause; does nothing without one.
  void RethrowInner() const {
    if (inner_) std::rethrow_exception(inner_);
  }

 private:
  std::exception_ptr inner_;
};

}  // namespace zt::debuglib
