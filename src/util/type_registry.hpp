#pragma once
// The process's registry of named types: each type under its qualified C++ name and its module
// (each library's name: the namespace below "zt", or one given), modules in the order they were
// first met. Enumerations carry their value names, since C++ has none at run time. Lookups by
// name search the default module first, then every module in load order. Thread-safe.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zt::util {

struct EnumName {
  std::string name;
  std::int64_t value = 0;
};

struct RegisteredType {
  std::type_index index;
  std::string fullName;  // such as "zt::util::KTool"
  std::string module;    // such as "util"; empty outside zt
  bool isEnum = false;
  std::vector<EnumName> enumNames;  // in the order given
};

class TypeRegistry {
 public:
  // The module searched first: the framework's own.
  static constexpr std::string_view kDefaultModule = "util";

  // Registers T once (later calls return the first entry).
  template <class T>
  static const RegisteredType& Register() {
    return Add(typeid(T), std::nullopt, false, {});
  }
  template <class T>
  static const RegisteredType& Register(std::string module) {
    return Add(typeid(T), std::move(module), false, {});
  }
  template <class E>
  requires std::is_enum_v<E>
  static const RegisteredType& RegisterEnum(std::initializer_list<std::pair<std::string_view, E>> names) {
    std::vector<EnumName> entries;
    for (const auto& [name, value] : names)
      entries.push_back({std::string(name), static_cast<std::int64_t>(value)});
    return Add(typeid(E), std::nullopt, true, std::move(entries));
  }

  static const RegisteredType* Find(std::type_index index);
  static const RegisteredType* Find(std::string_view qualifiedName);
  // Module names in load order.
  static std::vector<std::string> Modules();
  // Every type, in order of registration.
  static std::vector<const RegisteredType*> All();

  // The value named `name` of the registered enumeration E; an unregistered E or an unknown name
  // raises std::invalid_argument.
  template <class E>
  requires std::is_enum_v<E>
  static E EnumValue(std::string_view name) { return static_cast<E>(EnumValue(typeid(E), name)); }

 private:
  static const RegisteredType& Add(const std::type_info& info, std::optional<std::string> module, bool isEnum,
                                   std::vector<EnumName> enumNames);
  static std::int64_t EnumValue(std::type_index index, std::string_view name);
};

}  // namespace zt::util
