/*
 * Keeps one entry per C++ type in a single process-wide Registry and answers lookups by type or by
 * name from it. Registration goes through Add, which demangles the type's name, works out its
 * module and files the entry in a map by type and in a list by order. The lookups take the same
 * mutex and hand out pointers that stay valid, since entries are never removed or changed once
 * filed.
 */
#include "util/type_registry.hpp"

#include <map>
#include <memory>
#include <mutex>

#include "platform/core/demangle.hpp"

namespace zt::util {

namespace {

// Takes the part between "zt::" and the next "::": for "zt::util::KTool" the search from 4 finds
// the end at 8, giving "util". A type directly in zt, such as "zt::Foo", has no second "::" and
// gets an empty module, like one outside zt.
std::string ModuleOf(const std::string& fullName) {
  constexpr std::string_view kRoot = "zt::";
  if (!fullName.starts_with(kRoot)) return {};
  const std::size_t end = fullName.find("::", kRoot.size());
  return end == std::string::npos ? std::string() : fullName.substr(kRoot.size(), end - kRoot.size());
}

// The map owns the entries through pointers, so those in `order` and those given to callers
// survive any growth of the containers. The mutex guards all three.
struct Registry {
  std::mutex mutex;
  std::map<std::type_index, std::unique_ptr<RegisteredType>> types;
  std::vector<const RegisteredType*> order;
  std::vector<std::string> modules;
};

// Built on the first call, so a registration made during static initialization in another source
// file finds it ready.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The caller holds the mutex. If two entries share module and name, the one registered first is
// returned.
const RegisteredType* FindIn(const Registry& registry, std::string_view module, std::string_view name) {
  for (const RegisteredType* type : registry.order)
    if (type->module == module && type->fullName == name) return type;
  return nullptr;
}

}  // namespace

const RegisteredType& TypeRegistry::Add(const std::type_info& info, std::optional<std::string> module,
                                        bool isEnum, std::vector<EnumName> enumNames) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto [it, added] = registry.types.try_emplace(std::type_index(info), nullptr);
  // For a type already present, the module and enum names passed this time are dropped.
  if (!added) return *it->second;
  std::string fullName = platform::Demangle(info.name());
  std::string moduleName = module ? std::move(*module) : ModuleOf(fullName);
  // `moduleName` is copied here, not moved, because the module list below still needs it.
  it->second.reset(new RegisteredType{std::type_index(info), std::move(fullName), moduleName, isEnum,
                                      std::move(enumNames)});
  registry.order.push_back(it->second.get());
  bool known = false;
  for (const std::string& m : registry.modules) known = known || m == moduleName;
  // The empty module is listed too, which is how Find by name reaches types without a module.
  if (!known) registry.modules.push_back(moduleName);
  return *it->second;
}

const RegisteredType* TypeRegistry::Find(std::type_index index) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.types.find(index);
  return it == registry.types.end() ? nullptr : it->second.get();
}

const RegisteredType* TypeRegistry::Find(std::string_view qualifiedName) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  if (const RegisteredType* type = FindIn(registry, kDefaultModule, qualifiedName)) return type;
  for (const std::string& module : registry.modules)
    if (const RegisteredType* type = FindIn(registry, module, qualifiedName)) return type;
  return nullptr;
}

std::vector<std::string> TypeRegistry::Modules() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.modules;
}

std::vector<const RegisteredType*> TypeRegistry::All() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.order;
}

std::int64_t TypeRegistry::EnumValue(std::type_index index, std::string_view name) {
  // Find locks and unlocks by itself; holding the mutex around this call would deadlock, as it is
  // not recursive.
  const RegisteredType* type = Find(index);
  if (type == nullptr || !type->isEnum)
    throw std::invalid_argument("Type provided must be a registered Enum: " +
                                (type ? type->fullName : platform::Demangle(index.name())));
  // If a name was given twice, its first value counts.
  for (const EnumName& entry : type->enumNames)
    if (entry.name == name) return entry.value;
  throw std::invalid_argument("Requested value '" + std::string(name) + "' was not found in " +
                              type->fullName + ".");
}

}  // namespace zt::util
