#include "debuglib/utility/assembly.hpp"

#include <map>

#include "debuglib/utility_text.hpp"
#include "debuglib/zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace {

using util::RegisteredType;
using util::TypeRegistry;

// Main thread only.
std::map<std::string, const RegisteredType*, std::less<>> s_CachedTypes;

// "name, module": the named type when that module declares it.
const RegisteredType* FindQualified(const std::string& typeName) {
  const std::size_t comma = typeName.find(", ");
  if (comma == std::string::npos) return nullptr;
  const RegisteredType* type = TypeRegistry::Find(std::string_view(typeName).substr(0, comma));
  return type != nullptr && type->module == typeName.substr(comma + 2) ? type : nullptr;
}

}  // namespace

std::vector<std::string> Assembly::GetAssemblies() {
  return TypeRegistry::Modules();
}

std::vector<const RegisteredType*> Assembly::GetTypes() {
  return TypeRegistry::All();
}

void Assembly::GetTypes(std::vector<const RegisteredType*>* results) {
  if (results == nullptr) throw ZTException("Results is invalid.");
  for (const RegisteredType* type : TypeRegistry::All()) results->push_back(type);
}

const RegisteredType* Assembly::GetType(const std::string& typeName) {
  if (typeName.empty()) throw ZTException("Type name is invalid.");
  if (auto cached = s_CachedTypes.find(typeName); cached != s_CachedTypes.end()) return cached->second;
  const RegisteredType* type = TypeRegistry::Find(typeName);
  for (const std::string& assembly : GetAssemblies()) {
    if (type != nullptr) break;
    type = FindQualified(Text::Format("{0}, {1}", typeName, assembly));
  }
  if (type == nullptr) type = FindQualified(typeName);
  if (type != nullptr) s_CachedTypes.emplace(typeName, type);
  return type;
}

}  // namespace zt::debuglib::Utility
