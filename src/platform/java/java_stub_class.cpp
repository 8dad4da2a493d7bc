/*
 * Holds a stub class's declared members and answers calls made to it. Declarations of every kind
 * end up in one map keyed by kind, name and signature, which Answer searches for each call. A
 * member without a reply of its own gets a default for the result type. One mutex guards the map
 * and the defaults, so stubs can be changed while calls arrive.
 */
#include "platform/java/java_stub_class.hpp"

namespace zt::platform {

// Each call gets a copy of the value; a copied JavaObject still refers to the same object.
JavaStubClass::Reply JavaStubClass::Returns(JavaValue value) {
  return [value = std::move(value)](const JavaCall&) { return value; };
}

JavaStubClass& JavaStubClass::Declare(Key key, Reply reply) {
  std::lock_guard lock(mutex_);
  // Declaring the same key again replaces the reply, which is how tests swap answers.
  members_[std::move(key)] = std::move(reply);
  return *this;
}

JavaStubClass& JavaStubClass::Static(std::string name, std::string signature, Reply reply) {
  return Declare({JavaCallKind::Static, std::move(name), std::move(signature)}, std::move(reply));
}

JavaStubClass& JavaStubClass::Method(std::string name, std::string signature, Reply reply) {
  return Declare({JavaCallKind::Instance, std::move(name), std::move(signature)}, std::move(reply));
}

JavaStubClass& JavaStubClass::Constructor(std::string signature, Reply reply) {
  return Declare({JavaCallKind::Construct, "<init>", std::move(signature)}, std::move(reply));
}

JavaStubClass& JavaStubClass::StaticField(std::string name, JavaValue value) {
  std::string descriptor = Descriptor(TypeOf(value));
  return Declare({JavaCallKind::StaticField, std::move(name), std::move(descriptor)},
                 Returns(std::move(value)));
}

JavaStubClass& JavaStubClass::Field(std::string name, JavaValue value) {
  std::string descriptor = Descriptor(TypeOf(value));
  return Declare({JavaCallKind::Field, std::move(name), std::move(descriptor)}, Returns(std::move(value)));
}

JavaStubClass& JavaStubClass::AnswerAll(bool on) {
  std::lock_guard lock(mutex_);
  answer_all_ = on;
  return *this;
}

JavaStubClass& JavaStubClass::Default(JavaType type, JavaValue value) {
  std::lock_guard lock(mutex_);
  defaults_[type] = std::move(value);
  return *this;
}

// Reads defaults_ without locking, so the caller must hold mutex_, as Answer does. Constructors
// skip the defaults and get a new object each time.
JavaValue JavaStubClass::DefaultFor(const JavaCall& call) const {
  if (call.kind == JavaCallKind::Construct) return Java().MakeObject(call.class_name);
  if (auto it = defaults_.find(call.result); it != defaults_.end()) return it->second;
  return ZeroValue(call.result);
}

std::optional<JavaValue> JavaStubClass::Answer(const JavaCall& call) {
  Reply reply;
  {
    std::lock_guard lock(mutex_);
    auto it = members_.find(Key{call.kind, call.member, call.signature});
    // An empty result means the member is not declared, unlike a declared void method, which
    // yields a value.
    if (it == members_.end() && !answer_all_) return std::nullopt;
    if (it == members_.end() || !it->second) return DefaultFor(call);
    reply = it->second;
  }
  // Outside the lock: a reply may call back into the Java side or send a message to the scene.
  return reply(call);
}

}  // namespace zt::platform
