#include "debuglib/type.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace zt::debuglib {
namespace {

std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(name);
}

std::string ModuleOf(const std::string& fullName) {
  constexpr std::string_view kRoot = "zt::";
  if (!fullName.starts_with(kRoot)) return {};
  const std::size_t end = fullName.find("::", kRoot.size());
  return end == std::string::npos ? std::string() : fullName.substr(kRoot.size(), end - kRoot.size());
}

struct Registry {
  std::mutex mutex;
  std::map<std::type_index, std::unique_ptr<Type>> types;
  std::vector<const Type*> order;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Type::Type(const std::type_info& info, bool is_class, bool is_abstract, bool is_reference, Factory factory)
    : index_(info),
      full_name_(Demangle(info.name())),
      module_(ModuleOf(full_name_)),
      is_class_(is_class),
      is_abstract_(is_abstract),
      is_reference_(is_reference),
      factory_(std::move(factory)) {}

const Type& Type::Register(Type type) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto [it, added] = registry.types.try_emplace(type.index_, nullptr);
  if (added) {
    it->second.reset(new Type(std::move(type)));
    registry.order.push_back(it->second.get());
  }
  return *it->second;
}

const Type* Type::Find(std::type_index index) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.types.find(index);
  return it == registry.types.end() ? nullptr : it->second.get();
}

const Type* Type::Find(std::string_view name) {
  std::string_view fullName = name;
  std::string_view module;
  if (const std::size_t comma = name.find(", "); comma != std::string_view::npos) {
    fullName = name.substr(0, comma);
    module = name.substr(comma + 2);
  }
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const Type* type : registry.order)
    if (type->FullName() == fullName && (module.empty() || type->Module() == module)) return type;
  return nullptr;
}

std::vector<const Type*> Type::All() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.order;
}

}  // namespace zt::debuglib
