#pragma once
// The engine side of the Java bridge: class handles, object references and typed values.
//
//   JavaClass player("com.unity3d.player.UnityPlayer");
//   JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
//   activity.Call("requestInit", gameId, "1", true);          // (Ljava/lang/String;Ljava/lang/String;Z)V
//   bool ready = activity.Call<bool>("isReady", unitId);      // (Ljava/lang/String;)Z
//
// A method is found by its name AND the types of the arguments passed and the result asked for, as
// JNI does, so "trackEvent" with two texts and with three texts are different methods. Argument types
// are exact: bool, std::int32_t, std::int64_t, float, double, text, null text, a JavaObject, long[]
// and byte[]; anything else does not compile, so a type never changes silently on the way to Java.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zt::platform {

enum class JavaType { Void, Boolean, Int, Long, Float, Double, String, Object, ByteArray, LongArray };

// A reference to a Java object, or the null reference. Copies refer to the same object.
class JavaObject {
 public:
  JavaObject() = default;

  bool IsNull() const { return !ref_; }
  explicit operator bool() const { return !IsNull(); }
  // The object's runtime class ("java.util.Locale"); empty for null.
  const std::string& ClassName() const;
  // Unique per object for the life of the process; 0 for null.
  std::uint64_t Id() const { return ref_ ? ref_->id : 0; }
  bool operator==(const JavaObject& other) const { return Id() == other.Id(); }

  // Instance method; R is void, bool, std::int32_t, std::int64_t, float, double, std::string,
  // std::optional<std::string> (null text stays distinguishable), JavaObject or an array type.
  template <typename R = void, typename... A>
  R Call(std::string_view method, const A&... args) const;
  // Instance field.
  template <typename T>
  T Get(std::string_view field) const;
  // new className(args...).
  template <typename... A>
  static JavaObject New(std::string_view className, const A&... args);

 private:
  friend class JavaVm;
  struct Ref {
    std::string class_name;
    std::uint64_t id;
  };
  explicit JavaObject(std::shared_ptr<const Ref> ref) : ref_(std::move(ref)) {}
  std::shared_ptr<const Ref> ref_;
};

// A typed null text: the argument is a java.lang.String that is null.
struct JavaNullString {};
inline constexpr JavaNullString kJavaNullString{};

// A text argument that never appears in clear in the call trace (passwords, app secrets, keys).
struct JavaSecret {
  std::string text;
};

// A value crossing the bridge. Text is optional because a Java String may be null; the monostate is
// the "result" of a void method.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::optional<std::string>,
                 JavaObject, std::vector<std::uint8_t>, std::vector<std::int64_t>>;

JavaType TypeOf(const JavaValue& value);
// The zero value of a type: false, 0, "", null object, empty array.
JavaValue ZeroValue(JavaType type);
// The JNI descriptor of a type ("Z", "Ljava/lang/String;", "[J"); an object argument is described by
// its own class, an object result as java.lang.Object.
std::string Descriptor(JavaType type);
std::string ArgumentDescriptor(const JavaValue& value);
// Printed form for the trace: "text" (escaped), null, true, 7, 7L, 1.5f, 2.5, <class>, long[]{1, 2},
// byte[3].
std::string PrintValue(const JavaValue& value);

template <typename T>
concept JavaArgumentType =
    std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string> ||
    std::same_as<T, std::string_view> || std::same_as<T, std::optional<std::string>> ||
    std::same_as<T, JavaNullString> || std::same_as<T, JavaObject> ||
    std::same_as<T, std::vector<std::uint8_t>> || std::same_as<T, std::vector<std::int64_t>>;

// One argument of a call, with its secret mark.
struct JavaArg {
  JavaValue value;
  bool secret = false;

  JavaArg(const char* text)  // NOLINT: implicit on purpose; a null pointer is a null text
      : value(text ? std::optional<std::string>(text) : std::nullopt) {}
  JavaArg(const JavaSecret& s) : value(std::optional<std::string>(s.text)), secret(true) {}  // NOLINT
  template <JavaArgumentType T>
  JavaArg(const T& v) : value(Convert(v)) {}  // NOLINT

 private:
  template <typename T>
  static JavaValue Convert(const T& v) {
    if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>)
      return std::optional<std::string>(std::string(v));
    else if constexpr (std::same_as<T, JavaNullString>)
      return std::optional<std::string>();
    else
      return v;
  }
};

enum class JavaCallKind { Static, Instance, Construct, StaticField, Field };

namespace detail {

// Performs one call through the process-wide Java runtime (see java_vm.hpp).
JavaValue InvokeJava(JavaCallKind kind, std::string_view className, const JavaObject& self,
                     std::string_view member, JavaType result, std::vector<JavaArg> args);

template <typename R>
constexpr JavaType ResultType() {
  if constexpr (std::same_as<R, void>)
    return JavaType::Void;
  else if constexpr (std::same_as<R, bool>)
    return JavaType::Boolean;
  else if constexpr (std::same_as<R, std::int32_t>)
    return JavaType::Int;
  else if constexpr (std::same_as<R, std::int64_t>)
    return JavaType::Long;
  else if constexpr (std::same_as<R, float>)
    return JavaType::Float;
  else if constexpr (std::same_as<R, double>)
    return JavaType::Double;
  else if constexpr (std::same_as<R, std::string> || std::same_as<R, std::optional<std::string>>)
    return JavaType::String;
  else if constexpr (std::same_as<R, JavaObject>)
    return JavaType::Object;
  else if constexpr (std::same_as<R, std::vector<std::uint8_t>>)
    return JavaType::ByteArray;
  else if constexpr (std::same_as<R, std::vector<std::int64_t>>)
    return JavaType::LongArray;
  else
    static_assert(sizeof(R) == 0, "not a Java result type");
}

// The runtime has checked the value's type against ResultType<R>() already.
template <typename R>
R FromJava(JavaValue value) {
  if constexpr (std::same_as<R, void>)
    return;
  else if constexpr (std::same_as<R, std::string>)
    return std::get<std::optional<std::string>>(value).value_or(std::string());
  else
    return std::get<R>(std::move(value));
}

}  // namespace detail

// A handle of a Java class. Creating it looks the class up, so a missing class fails here
// (java.lang.ClassNotFoundException); every call after that is looked up again by name.
class JavaClass {
 public:
  explicit JavaClass(std::string name);
  const std::string& Name() const { return name_; }

  template <typename R = void, typename... A>
  R CallStatic(std::string_view method, const A&... args) const {
    return detail::FromJava<R>(detail::InvokeJava(JavaCallKind::Static, name_, {}, method,
                                                  detail::ResultType<R>(), {JavaArg(args)...}));
  }
  template <typename T>
  T GetStatic(std::string_view field) const {
    return detail::FromJava<T>(
        detail::InvokeJava(JavaCallKind::StaticField, name_, {}, field, detail::ResultType<T>(), {}));
  }

 private:
  std::string name_;
};

template <typename R, typename... A>
R JavaObject::Call(std::string_view method, const A&... args) const {
  return detail::FromJava<R>(detail::InvokeJava(JavaCallKind::Instance, ClassName(), *this, method,
                                                detail::ResultType<R>(), {JavaArg(args)...}));
}

template <typename T>
T JavaObject::Get(std::string_view field) const {
  return detail::FromJava<T>(
      detail::InvokeJava(JavaCallKind::Field, ClassName(), *this, field, detail::ResultType<T>(), {}));
}

template <typename... A>
JavaObject JavaObject::New(std::string_view className, const A&... args) {
  return detail::FromJava<JavaObject>(detail::InvokeJava(JavaCallKind::Construct, className, {}, "<init>",
                                                         JavaType::Object, {JavaArg(args)...}));
}

}  // namespace zt::platform
