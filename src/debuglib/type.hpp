#pragma once
// A run-time description of a C++ type, for the library's forms that take a type instead of a
// template argument. Describing a type registers it, so it can be found again from an object.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "debuglib/reference.hpp"

namespace zt::debuglib {

class Type {
 public:
  // The description of T, the same object on every call.
  template <typename T>
  static const Type& Of() {
    static const Type& type = Register(Type(typeid(T), std::is_class_v<T>, std::is_abstract_v<T>,
                                            std::derived_from<T, IReference>, MakeFactory<T>()));
    return type;
  }
  // The description of a type already described, or null.
  static const Type* Find(std::type_index index);
  // By full name, optionally followed by ", " and the module; null when none is described.
  static const Type* Find(std::string_view name);
  // Every type described so far, in order of description.
  static std::vector<const Type*> All();

  std::type_index Index() const { return index_; }
  // The qualified name, such as "zt::debuglib::LogNode".
  const std::string& FullName() const { return full_name_; }
  // The library that declares it: the namespace below "zt", such as "debuglib"; empty outside it.
  const std::string& Module() const { return module_; }
  bool IsClass() const { return is_class_; }
  bool IsAbstract() const { return is_abstract_; }
  bool IsReference() const { return is_reference_; }
  // A new default-constructed object; null for a type that is not a concrete pooled one.
  std::shared_ptr<IReference> CreateReference() const { return factory_ ? factory_() : nullptr; }

 private:
  using Factory = std::function<std::shared_ptr<IReference>()>;

  Type(const std::type_info& info, bool is_class, bool is_abstract, bool is_reference, Factory factory);
  static const Type& Register(Type type);

  template <typename T>
  static Factory MakeFactory() {
    if constexpr (std::derived_from<T, IReference> && !std::is_abstract_v<T> &&
                  std::default_initializable<T>) {
      return [] { return std::shared_ptr<IReference>(std::make_shared<T>()); };
    } else {
      return nullptr;
    }
  }

  std::type_index index_;
  std::string full_name_;
  std::string module_;
  bool is_class_;
  bool is_abstract_;
  bool is_reference_;
  Factory factory_;
};

}  // namespace zt::debuglib
