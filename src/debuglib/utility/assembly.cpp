#include "debuglib/utility/assembly.hpp"

#include <algorithm>
#include <map>

#include "debuglib/utility_text.hpp"
#include "debuglib/zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace {

// Main thread only.
std::map<std::string, const Type*, std::less<>> s_CachedTypes;

}  // namespace

std::vector<std::string> Assembly::GetAssemblies() {
  std::vector<std::string> assemblies;
  for (const Type* type : Type::All())
    if (std::find(assemblies.begin(), assemblies.end(), type->Module()) == assemblies.end())
      assemblies.push_back(type->Module());
  return assemblies;
}

std::vector<const Type*> Assembly::GetTypes() {
  return Type::All();
}

void Assembly::GetTypes(std::vector<const Type*>* results) {
  if (results == nullptr) throw ZTException("Results is invalid.");
  for (const Type* type : Type::All()) results->push_back(type);
}

const Type* Assembly::GetType(const std::string& typeName) {
  if (typeName.empty()) throw ZTException("Type name is invalid.");
  if (auto cached = s_CachedTypes.find(typeName); cached != s_CachedTypes.end()) return cached->second;
  const Type* type = Type::Find(typeName);
  for (const std::string& assembly : GetAssemblies()) {
    if (type != nullptr) break;
    type = Type::Find(Text::Format("{0}, {1}", typeName, assembly));
  }
  if (type != nullptr) s_CachedTypes.emplace(typeName, type);
  return type;
}

}  // namespace zt::debuglib::Utility
