#pragma once
// Expects `call` to raise a ZTException with exactly `message`.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "debuglib/zt_exception.hpp"

namespace zt::debuglib {

inline void ExpectZTException(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no failure, expected: " << message;
  } catch (const ZTException& e) {
    EXPECT_EQ(e.what(), message);
  }
}

}  // namespace zt::debuglib
