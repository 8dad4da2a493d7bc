#include "resources/resource_paths.hpp"

#include <cctype>

#include "platform/engine/application.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"

namespace zt::resources {

bool StaysBelowRoot(std::string_view relPath) {
  if (relPath.empty() || relPath.front() == '/' || relPath.front() == '\\') return false;
  if (relPath.find('\0') != std::string_view::npos) return false;
  if (relPath.size() >= 2 && relPath[1] == ':' && std::isalpha(static_cast<unsigned char>(relPath[0])))
    return false;
  std::size_t start = 0;
  while (start <= relPath.size()) {
    std::size_t end = relPath.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relPath.size();
    if (relPath.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string DocumentPathForWrite(std::string_view relPath, std::string_view operation) {
  if (!StaysBelowRoot(relPath))
    throw PathOutsideRootError(std::string(operation) + ": the path \"" + std::string(relPath) +
                               "\" does not stay inside the document folder");
  if (platform::Application::PersistentDataPath().empty())
    throw ResourceError(std::string(operation) + ": there is no persistent data folder");
  return KResourceModule::DocumentPath() + std::string(relPath);
}

}  // namespace zt::resources
