/*
 * Builds the bridge's error, keeping its parts for callers that inspect them and one joined text
 * for what().
 */
#include "platform/java/java_exception.hpp"

#include <utility>

namespace zt::platform {
namespace {

// Gives "T in C.m: text"; an empty member or message drops out together with its separator.
std::string Compose(const std::string& javaType, const std::string& className, const std::string& member,
                    const std::string& message) {
  std::string text = javaType + " in " + className;
  if (!member.empty()) text += "." + member;
  if (!message.empty()) text += ": " + message;
  return text;
}

}  // namespace

// The base is initialised first, so Compose reads the strings before they are moved.
JavaException::JavaException(std::string javaType, std::string className, std::string member,
                             std::string message)
    : std::runtime_error(Compose(javaType, className, member, message)),
      java_type_(std::move(javaType)),
      class_name_(std::move(className)),
      member_(std::move(member)),
      message_(std::move(message)) {}

}  // namespace zt::platform
