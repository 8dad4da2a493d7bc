/*
 * Takes each call to the headless Java side from its arguments to a checked answer. Invoke builds
 * a JavaCall, writes it to the trace, looks up the handler of the class and compares the type of
 * its answer with the one asked for. Handlers, secret marks and the object counter share one
 * mutex. It is released before a handler answers, so a handler may itself call Java() or register
 * classes.
 */
#include "platform/java/java_vm.hpp"

#include <stdexcept>

#include "platform/core/call_trace.hpp"
#include "platform/java/java_stub_class.hpp"

namespace zt::platform {
namespace {

std::string CallText(const JavaCall& call) {
  std::string text = call.IsStatic() ? "static " : "";
  text += call.class_name + "." + call.member;
  // A field needs the colon because its descriptor has no bracket to set it off from the name:
  // SDK_INT:I, but isReady()Z.
  text += call.IsField() ? ":" + call.signature : call.signature;
  return text;
}

std::string MissingMember(const JavaCall& call) {
  std::string what = call.IsStatic() ? "no static " : "no ";
  what += call.IsField() ? "field " : "method ";
  return what + call.member + (call.IsField() ? ":" : "") + call.signature + " in class " + call.class_name;
}

}  // namespace

const std::string& JavaCall::Text(std::size_t index) const {
  // An index past the end, a value of another type and a null text all reach the same throw. The
  // returned reference points into args and lasts as long as they do.
  if (index < args.size())
    if (const auto* text = std::get_if<std::optional<std::string>>(&args[index]); text && *text)
      return **text;
  throw std::logic_error("argument " + std::to_string(index) + " of " + member + signature +
                         " is not a text");
}

std::string MethodSignature(const std::vector<JavaValue>& args, JavaType result) {
  std::string signature = "(";
  // A non-null object counts with its own class here, so a handler that matches signatures exactly
  // must expect that class, not a base class or Ljava/lang/Object;.
  for (const auto& arg : args) signature += ArgumentDescriptor(arg);
  return signature + ")" + Descriptor(result);
}

void JavaVm::Register(std::string className, std::shared_ptr<JavaClassHandler> handler) {
  if (!handler) throw std::invalid_argument("a Java class handler is required for " + className);
  std::lock_guard lock(mutex_);
  handlers_[std::move(className)] = std::move(handler);
}

std::shared_ptr<JavaStubClass> JavaVm::Stub(std::string className) {
  auto stub = std::make_shared<JavaStubClass>();
  Register(std::move(className), stub);
  return stub;
}

void JavaVm::Unregister(std::string_view className) {
  std::lock_guard lock(mutex_);
  // Removing a class that has no handler does nothing.
  if (auto it = handlers_.find(className); it != handlers_.end()) handlers_.erase(it);
}

bool JavaVm::HasClass(std::string_view className) const {
  return Handler(className) != nullptr;
}

std::shared_ptr<JavaClassHandler> JavaVm::Handler(std::string_view className) const {
  std::lock_guard lock(mutex_);
  auto it = handlers_.find(className);
  // The shared pointer is copied under the lock, so the caller's handler lives on even if it is
  // replaced or removed meanwhile.
  return it == handlers_.end() ? nullptr : it->second;
}

void JavaVm::MarkSecret(std::string className, std::string member, std::size_t index) {
  std::lock_guard lock(mutex_);
  // The class needs no handler yet, and marking the same argument twice changes nothing.
  secret_args_[{std::move(className), std::move(member)}].insert(index);
}

JavaObject JavaVm::MakeObject(std::string className) {
  std::lock_guard lock(mutex_);
  // The number is taken under the lock, so two threads cannot get the same one.
  return JavaObject(
      std::make_shared<const JavaObject::Ref>(JavaObject::Ref{std::move(className), next_id_++}));
}

void JavaVm::Reset() {
  std::lock_guard lock(mutex_);
  // next_id_ keeps counting, so an object made after a reset never shares its number with one kept
  // from before.
  handlers_.clear();
  secret_args_.clear();
}

std::string JavaVm::Printed(const JavaCall& call, const std::vector<JavaArg>& args) const {
  std::lock_guard lock(mutex_);
  const std::set<std::size_t>* marked = nullptr;
  if (auto it = secret_args_.find({call.class_name, call.member}); it != secret_args_.end())
    marked = &it->second;
  std::string detail;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) detail += ", ";
    // An argument is hidden if the caller flagged it or if its position is marked for this class
    // and member. The other arguments keep their places, as in "a", ***.
    bool secret = args[i].secret || (marked && marked->contains(i));
    detail += secret ? "***" : PrintValue(args[i].value);
  }
  return detail;
}

JavaValue JavaVm::Invoke(JavaCallKind kind, std::string_view className, const JavaObject& self,
                         std::string_view member, JavaType result, std::vector<JavaArg> args) {
  JavaCall call;
  call.kind = kind;
  call.member = std::string(member);
  call.result = result;
  call.self = self;
  bool onObject = kind == JavaCallKind::Instance || kind == JavaCallKind::Field;
  // Calls on an object go to the object's own class and ignore className. Static calls and
  // constructors use className.
  call.class_name = onObject ? self.ClassName() : std::string(className);
  for (const auto& arg : args) call.args.push_back(arg.value);
  // A constructor's signature ends in V although it answers an object, as in JNI: one int argument
  // gives (I)V.
  call.signature =
      call.IsField() ? Descriptor(result)
                     : MethodSignature(call.args, kind == JavaCallKind::Construct ? JavaType::Void : result);

  // This comes before the trace and the lookup, so a call on null leaves no record, and the empty
  // class name of a null object is never looked up.
  if (onObject && self.IsNull())
    throw JavaException("java.lang.NullPointerException", "null", call.member,
                        call.member + call.signature + " on a null object");
  // Recording ahead of the lookup means that calls to unknown classes or members appear in the
  // trace too.
  Trace().Record("java", CallText(call), Printed(call, args));

  auto handler = Handler(call.class_name);
  if (!handler)
    throw JavaException("java.lang.ClassNotFoundException", call.class_name, call.member, "no such class");
  std::optional<JavaValue> answer = handler->Answer(call);
  if (!answer)
    throw JavaException(call.IsField() ? "java.lang.NoSuchFieldError" : "java.lang.NoSuchMethodError",
                        call.class_name, call.member, MissingMember(call));

  // Constructors are checked apart: any non-null object is accepted, and its class is not compared
  // with the one asked for.
  if (kind == JavaCallKind::Construct) {
    const auto* object = std::get_if<JavaObject>(&*answer);
    if (!object || object->IsNull())
      throw JavaException("java.lang.InstantiationException", call.class_name, call.member,
                          "the constructor " + call.signature + " gave no object");
    return *answer;
  }
  // The types must match exactly, so an Int answer to a Long request throws. For objects only the
  // kind is compared; a null or an object of another class passes.
  if (TypeOf(*answer) != result)
    throw JavaException(
        "java.lang.ClassCastException", call.class_name, call.member,
        "answered " + Descriptor(TypeOf(*answer)) + " where " + call.signature + " was asked");
  return *answer;
}

JavaVm& Java() {
  // It is built on first use, so code that runs during static initialisation can already call it.
  static JavaVm vm;
  return vm;
}

namespace detail {

JavaValue InvokeJava(JavaCallKind kind, std::string_view className, const JavaObject& self,
                     std::string_view member, JavaType result, std::vector<JavaArg> args) {
  return Java().Invoke(kind, className, self, member, result, std::move(args));
}

}  // namespace detail

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
  // The class is looked up only at this moment. If its handler is removed later, the next call
  // throws from Invoke instead.
  if (!Java().HasClass(name_))
    throw JavaException("java.lang.ClassNotFoundException", name_, "", "no such class");
}

}  // namespace zt::platform
