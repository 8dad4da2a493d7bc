/*
 * Maps Java values to their types, descriptors, default answers and printed text. TypeOf reads the
 * variant's index, and the other functions build on the type it gives or on the value itself.
 * ArgumentDescriptor goes further than Descriptor, because a non-null object contributes its own
 * class name to a method signature. PrintValue renders one value for the trace, using Quoted for
 * texts and Floating for fractions.
 */
#include <charconv>
#include <cstdio>

#include "platform/java/java_object.hpp"

namespace zt::platform {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // The unsigned type keeps bytes from 0x80 up out of the control range below, so UTF-8 text
  // passes through unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // A control byte without a short escape is written in hex: 0x1b becomes \x1b, four
        // characters that fit the buffer with their NUL.
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Shortest text that reads back as the same number, always with a decimal point or exponent.
template <typename F>
std::string Floating(F value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? end : buf);
  // 1.0 comes out of to_chars as "1" and gets ".0" added. The "n" in the search set leaves "inf"
  // and "nan" as they are.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

const std::string& JavaObject::ClassName() const {
  // A null object still has to return a reference, so it refers to this string, which outlives the
  // call.
  static const std::string none;
  return ref_ ? ref_->class_name : none;
}

JavaType TypeOf(const JavaValue& value) {
  // The entries must stand in the order of the alternatives of JavaValue, since the index picks
  // them. The assertion compares only the counts, so a swapped pair would still compile.
  static constexpr JavaType kTypes[] = {
      JavaType::Void,   JavaType::Boolean, JavaType::Int,    JavaType::Long,      JavaType::Float,
      JavaType::Double, JavaType::String,  JavaType::Object, JavaType::ByteArray, JavaType::LongArray};
  static_assert(std::size(kTypes) == std::variant_size_v<JavaValue>);
  return kTypes[value.index()];
}

JavaValue ZeroValue(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return std::monostate{};
    case JavaType::Boolean:
      return false;
    case JavaType::Int:
      return std::int32_t{0};
    case JavaType::Long:
      return std::int64_t{0};
    case JavaType::Float:
      return 0.0f;
    case JavaType::Double:
      return 0.0;
    case JavaType::String:
      // The result is a present, empty text, not the null that an empty optional would mean.
      return std::optional<std::string>(std::string());
    case JavaType::Object:
      return JavaObject();
    case JavaType::ByteArray:
      return std::vector<std::uint8_t>();
    case JavaType::LongArray:
      return std::vector<std::int64_t>();
  }
  return std::monostate{};
}

std::string Descriptor(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return "V";
    case JavaType::Boolean:
      return "Z";
    case JavaType::Int:
      return "I";
    case JavaType::Long:
      return "J";
    case JavaType::Float:
      return "F";
    case JavaType::Double:
      return "D";
    case JavaType::String:
      return "Ljava/lang/String;";
    case JavaType::Object:
      return "Ljava/lang/Object;";
    case JavaType::ByteArray:
      return "[B";
    case JavaType::LongArray:
      return "[J";
  }
  return "V";
}

std::string ArgumentDescriptor(const JavaValue& value) {
  // An object of com.example.Action gives Lcom/example/Action;. A null object has no class to name
  // and falls through to Ljava/lang/Object;.
  if (const auto* object = std::get_if<JavaObject>(&value); object && !object->IsNull()) {
    std::string name = object->ClassName();
    for (char& c : name)
      if (c == '.') c = '/';
    return "L" + name + ";";
  }
  return Descriptor(TypeOf(value));
}

std::string PrintValue(const JavaValue& value) {
  struct Printer {
    std::string operator()(std::monostate) const { return "void"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(float v) const { return Floating(v) + "f"; }
    std::string operator()(double v) const { return Floating(v); }
    // Only a null text prints without quotes, so it differs from a text that reads "null".
    std::string operator()(const std::optional<std::string>& v) const { return v ? Quoted(*v) : "null"; }
    std::string operator()(const JavaObject& v) const {
      return v.IsNull() ? "null" : "<" + v.ClassName() + ">";
    }
    std::string operator()(const std::vector<std::uint8_t>& v) const {
      // Only the length shows: two arrays of three bytes both print as byte[3].
      return "byte[" + std::to_string(v.size()) + "]";
    }
    std::string operator()(const std::vector<std::int64_t>& v) const {
      std::string out = "long[]{";
      for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
      return out + "}";
    }
  };
  return std::visit(Printer{}, value);
}

}  // namespace zt::platform
