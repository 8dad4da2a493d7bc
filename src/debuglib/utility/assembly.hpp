#pragma once
// By-name type lookup over the described types, grouped by the library that declares them.
#include <string>
#include <vector>

#include "debuglib/type.hpp"

namespace zt::debuglib::Utility {

class Assembly {
 public:
  // The libraries that declare described types, in order of first description.
  static std::vector<std::string> GetAssemblies();
  static std::vector<const Type*> GetTypes();
  // Appends to `results`; null raises "Results is invalid.".
  static void GetTypes(std::vector<const Type*>* results);
  // An empty name raises "Type name is invalid."; an unknown one gives null. Found types are cached.
  static const Type* GetType(const std::string& typeName);
};

}  // namespace zt::debuglib::Utility
