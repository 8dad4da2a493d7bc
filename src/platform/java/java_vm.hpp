#pragma once
// The headless Java side: one handler per Java class answers the calls made through JavaClass and
// JavaObject. Every call is written to the shared call trace (layer "java") before it is answered,
// with its full signature and its arguments (secret ones masked), e.g.
//   java:static com.example.Helper.isAssetExists(Ljava/lang/String;)Z("version.txt")
//   java:com.unity3d.player.UnityPlayerActivity.trackEvent(Ljava/lang/String;Ljava/lang/String;)V("a", "b")
//   java:static com.unity3d.player.UnityPlayer.currentActivity:Ljava/lang/Object;
//   java:com.example.Action.<init>()V
// A class without a handler, or a member its handler does not know, raises JavaException.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/java/java_exception.hpp"
#include "platform/java/java_object.hpp"

namespace zt::platform {

// One call as the Java side sees it.
struct JavaCall {
  JavaCallKind kind = JavaCallKind::Static;
  std::string class_name;
  std::string member;     // method or field name; "<init>" for a constructor
  std::string signature;  // "(Ljava/lang/String;I)Z" for methods, the descriptor for fields
  JavaType result = JavaType::Void;
  JavaObject self;  // the receiver of instance calls and field reads
  std::vector<JavaValue> args;

  bool IsStatic() const { return kind == JavaCallKind::Static || kind == JavaCallKind::StaticField; }
  bool IsField() const { return kind == JavaCallKind::StaticField || kind == JavaCallKind::Field; }
  // The text of an argument; throws std::logic_error when it is not a text (a handler bug).
  const std::string& Text(std::size_t index) const;
};

class JavaClassHandler {
 public:
  virtual ~JavaClassHandler() = default;
  // The answer to a call, or nullopt when the class has no such member. May throw JavaException to
  // stand for an exception raised on the Java side. For a constructor the answer is the new object.
  virtual std::optional<JavaValue> Answer(const JavaCall& call) = 0;
};

class JavaStubClass;

class JavaVm {
 public:
  // Installs the handler of a class, replacing any earlier one.
  void Register(std::string className, std::shared_ptr<JavaClassHandler> handler);
  // Registers and returns a fresh stub for a class (see java_stub_class.hpp).
  std::shared_ptr<JavaStubClass> Stub(std::string className);
  void Unregister(std::string_view className);
  bool HasClass(std::string_view className) const;
  std::shared_ptr<JavaClassHandler> Handler(std::string_view className) const;

  // Marks argument `index` of every overload of className.member as secret in the trace.
  void MarkSecret(std::string className, std::string member, std::size_t index);

  // A new object of a class, for handlers to answer with; no call is recorded.
  JavaObject MakeObject(std::string className);

  // Records, dispatches and type-checks one call.
  JavaValue Invoke(JavaCallKind kind, std::string_view className, const JavaObject& self,
                   std::string_view member, JavaType result, std::vector<JavaArg> args);

  // Forgets every handler and secret mark (tests start from an empty Java side).
  void Reset();

 private:
  std::string Printed(const JavaCall& call, const std::vector<JavaArg>& args) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<JavaClassHandler>, std::less<>> handlers_;
  std::map<std::pair<std::string, std::string>, std::set<std::size_t>> secret_args_;
  std::uint64_t next_id_ = 1;
};

// The process-wide Java runtime, as the engine has one JVM.
JavaVm& Java();

// "(Ljava/lang/String;Z)V" from the argument values and the result type.
std::string MethodSignature(const std::vector<JavaValue>& args, JavaType result);

}  // namespace zt::platform
