#pragma once
// A run-time description of a C++ type for the reference pool: whether it is a concrete pooled
// class, and how to make one. Describing a type registers it, here (to find it again from an
// object) and in the framework's type registry (for lookups by name and module).
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "debuglib/reference.hpp"
#include "util/type_registry.hpp"

namespace zt::debuglib {

class Type {
 public:
  // The description of T, the same object on every call.
  template <typename T>
  static const Type& Of() {
    static const Type& type =
        Register(Type(typeid(T), util::TypeRegistry::Register<T>(), std::is_class_v<T>, std::is_abstract_v<T>,
                      std::derived_from<T, IReference>, MakeFactory<T>()));
    return type;
  }
  // The description of a type already described, or null.
  static const Type* Find(std::type_index index);

  std::type_index Index() const { return index_; }
  // The qualified name, such as "zt::debuglib::LogNode".
  const std::string& FullName() const { return full_name_; }
  // The library that declares it, as the type registry names it ("debuglib").
  const std::string& Module() const { return registered_->module; }
  bool IsClass() const { return is_class_; }
  bool IsAbstract() const { return is_abstract_; }
  bool IsReference() const { return is_reference_; }
  // A new default-constructed object; null for a type that is not a concrete pooled one.
  std::shared_ptr<IReference> CreateReference() const { return factory_ ? factory_() : nullptr; }

 private:
  using Factory = std::function<std::shared_ptr<IReference>()>;

  Type(const std::type_info& info, const util::RegisteredType& registered, bool is_class, bool is_abstract,
       bool is_reference, Factory factory);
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
  const util::RegisteredType* registered_;
  bool is_class_;
  bool is_abstract_;
  bool is_reference_;
  Factory factory_;
};

}  // namespace zt::debuglib
