#pragma once
// The replaceable JSON form behind Utility::Json; none is installed by the library.
#include <any>
#include <string>

#include "debuglib/type.hpp"

namespace zt::debuglib::Utility {

class IJsonHelper {
 public:
  virtual ~IJsonHelper() = default;
  virtual std::string ToJson(const std::any& obj) = 0;
  virtual std::any ToObject(const Type& objectType, const std::string& json) = 0;
};

}  // namespace zt::debuglib::Utility
