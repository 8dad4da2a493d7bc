#pragma once
// A configurable Java class for the headless Java side: declared members answer with a reply or
// with the default value of their result type; members that were not declared do not exist, so a
// call with a wrong name or wrong argument types fails as it would on a device. AnswerAll() turns
// that off for classes whose full member list does not matter.
//
//   auto helper = Java().Stub("com.example.Helper");
//   helper->Static("isReady", "(Ljava/lang/String;)Z", JavaStubClass::Returns(true))
//         .StaticField("SDK_INT", std::int32_t{33});
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "platform/java/java_vm.hpp"

namespace zt::platform {

class JavaStubClass : public JavaClassHandler {
 public:
  using Reply = std::function<JavaValue(const JavaCall&)>;
  static Reply Returns(JavaValue value);

  // Methods by name and full signature, e.g. "(Ljava/lang/String;I)V". Without a reply they answer
  // the default of their result type.
  JavaStubClass& Static(std::string name, std::string signature, Reply reply = {});
  JavaStubClass& Method(std::string name, std::string signature, Reply reply = {});
  // Without a reply a constructor answers a new object of the class.
  JavaStubClass& Constructor(std::string signature, Reply reply = {});
  // Fields hold a value; its type is the field's type. Setting a field again changes its value.
  JavaStubClass& StaticField(std::string name, JavaValue value);
  JavaStubClass& Field(std::string name, JavaValue value);

  JavaStubClass& AnswerAll(bool on = true);
  // The default answer for a result type in place of its zero value.
  JavaStubClass& Default(JavaType type, JavaValue value);

  std::optional<JavaValue> Answer(const JavaCall& call) override;

 private:
  using Key = std::tuple<JavaCallKind, std::string, std::string>;
  JavaStubClass& Declare(Key key, Reply reply);
  JavaValue DefaultFor(const JavaCall& call) const;

  mutable std::mutex mutex_;
  std::map<Key, Reply> members_;
  std::map<JavaType, JavaValue> defaults_;
  bool answer_all_ = false;
};

}  // namespace zt::platform
