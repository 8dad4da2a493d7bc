#include "debuglib/utility/json.hpp"

#include "debuglib/utility/wrap_failure.hpp"

namespace zt::debuglib::Utility {
namespace {

IJsonHelper* s_JsonHelper = nullptr;

IJsonHelper& RequireHelper() {
  if (s_JsonHelper == nullptr) throw ZTException("JSON helper is invalid.");
  return *s_JsonHelper;
}

}  // namespace

void Json::SetJsonHelper(IJsonHelper* jsonHelper) {
  s_JsonHelper = jsonHelper;
}

std::string Json::ToJson(const std::any& obj) {
  IJsonHelper& helper = RequireHelper();
  return WrapFailure("Can not convert to JSON with exception '{0}'.", [&] { return helper.ToJson(obj); });
}

std::any Json::ToObject(const Type* objectType, const std::string& json) {
  IJsonHelper& helper = RequireHelper();
  if (objectType == nullptr) throw ZTException("Object type is invalid.");
  return WrapFailure("Can not convert to object with exception '{0}'.",
                     [&] { return helper.ToObject(*objectType, json); });
}

}  // namespace zt::debuglib::Utility
