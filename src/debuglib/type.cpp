#include "debuglib/type.hpp"

#include <map>
#include <mutex>

#include "platform/core/demangle.hpp"

namespace zt::debuglib {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::type_index, std::unique_ptr<Type>> types;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Type::Type(const std::type_info& info, const util::RegisteredType& registered, bool is_class,
           bool is_abstract, bool is_reference, Factory factory)
    : index_(info),
      full_name_(platform::Demangle(info.name())),
      registered_(&registered),
      is_class_(is_class),
      is_abstract_(is_abstract),
      is_reference_(is_reference),
      factory_(std::move(factory)) {}

const Type& Type::Register(Type type) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto [it, added] = registry.types.try_emplace(type.index_, nullptr);
  if (added) it->second.reset(new Type(std::move(type)));
  return *it->second;
}

const Type* Type::Find(std::type_index index) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.types.find(index);
  return it == registry.types.end() ? nullptr : it->second.get();
}

}  // namespace zt::debuglib
