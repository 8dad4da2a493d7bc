/*
 * Checks that relative paths stay below their root, joins them to a root, and builds document
 * paths for writing, throwing when the path or the data folder is unusable.
 */
#include "resources/resource_paths.hpp"

#include <cctype>

#include "logging/log.hpp"
#include "platform/engine/application.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"

namespace zt::resources {

bool StaysBelowRoot(std::string_view relPath) {
  // An empty path would name the root itself, and a leading slash or backslash would make the path
  // absolute.
  if (relPath.empty() || relPath.front() == '/' || relPath.front() == '\\') return false;
  if (relPath.size() >= 2 && relPath[1] == ':' && std::isalpha(static_cast<unsigned char>(relPath[0])))
    return false;
  // One pass: every resource lookup checks its path, so this runs once or twice per bundle load.
  std::size_t segment = 0;
  // Runs one step past the end with a pretend slash, so the last segment is tested too: in "a/.."
  // the segment starts at 2 and is compared at i = 4. Only a whole ".." segment is refused; "a..b"
  // passes.
  for (std::size_t i = 0; i <= relPath.size(); ++i) {
    const char c = i < relPath.size() ? relPath[i] : '/';
    if (c == '\0') return false;
    if (c != '/' && c != '\\') continue;
    if (relPath.substr(segment, i - segment) == "..") return false;
    segment = i + 1;
  }
  return true;
}

void LogOutsideRoot(std::string_view relPath) {
  logging::Log::Error("Resource path leaves its root: {0}", relPath);
}

// Adds no separator, so root must already end with one: "root/" and "a" give "root/a".
std::string JoinPath(std::string_view root, std::string_view relPath) {
  std::string out;
  out.reserve(root.size() + relPath.size());
  out += root;
  out += relPath;
  return out;
}

std::string DocumentPathForWrite(std::string_view relPath, std::string_view operation) {
  if (!StaysBelowRoot(relPath))
    throw PathOutsideRootError(std::string(operation) + ": the path \"" + std::string(relPath) +
                               "\" does not stay inside the document folder");
  // Without this test an empty data folder would go unnoticed until the write itself.
  if (platform::Application::PersistentDataPath().empty())
    throw ResourceError(std::string(operation) + ": there is no persistent data folder");
  return KResourceModule::DocumentPath() + std::string(relPath);
}

}  // namespace zt::resources
