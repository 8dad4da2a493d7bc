#pragma once
// JSON through the installed helper; helper failures other than ZTException are wrapped with their text.
#include <any>
#include <string>

#include "debuglib/utility/json_helper.hpp"
#include "debuglib/zt_exception.hpp"

namespace zt::debuglib::Utility {

class Json {
 public:
  // Null removes the helper. Not owned; it must outlive its use.
  static void SetJsonHelper(IJsonHelper* jsonHelper);

  static std::string ToJson(const std::any& obj);
  // Null type raises "Object type is invalid.".
  static std::any ToObject(const Type* objectType, const std::string& json);
  // A helper that answers with another type raises std::bad_any_cast.
  template <typename T>
  static T ToObject(const std::string& json) {
    return std::any_cast<T>(ToObject(&Type::Of<T>(), json));
  }
};

}  // namespace zt::debuglib::Utility
