#pragma once
// The engine's Java error: a failed lookup (class, method, field) or an exception thrown on the Java
// side. It carries the Java exception type and the class and member that were asked for, and it is
// never caught inside the bridge, so it reaches whoever made the call (and from there Lua).
#include <stdexcept>
#include <string>

namespace zt::platform {

class JavaException : public std::runtime_error {
 public:
  // javaType: "java.lang.NoSuchMethodError", "java.io.FileNotFoundException", ...
  JavaException(std::string javaType, std::string className, std::string member, std::string message);

  const std::string& JavaType() const { return java_type_; }
  const std::string& ClassName() const { return class_name_; }
  const std::string& Member() const { return member_; }
  const std::string& Message() const { return message_; }

 private:
  std::string java_type_;
  std::string class_name_;
  std::string member_;
  std::string message_;
};

}  // namespace zt::platform
