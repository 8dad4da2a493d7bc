#pragma once
// By-name type lookup over the framework's type registry, whose modules are the libraries.
#include <string>
#include <vector>

#include "util/type_registry.hpp"

namespace zt::debuglib::Utility {

class Assembly {
 public:
  // The registry's modules, in load order.
  static std::vector<std::string> GetAssemblies();
  static std::vector<const util::RegisteredType*> GetTypes();
  // Appends to `results`; null raises "Results is invalid.".
  static void GetTypes(std::vector<const util::RegisteredType*>* results);
  // By qualified name, or "name, module". An empty name raises "Type name is invalid."; an unknown
  // one gives null. Found types are cached.
  static const util::RegisteredType* GetType(const std::string& typeName);
};

}  // namespace zt::debuglib::Utility
