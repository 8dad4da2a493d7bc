#include "resources/damaged_bundles.hpp"

#include <exception>
#include <filesystem>
#include <system_error>

#include "logging/log.hpp"
#include "resources/hooks.hpp"

namespace zt::resources {

void SetAsideDamagedDocumentBundle(const std::string& fullPath, const std::string& relPath) {
  const std::string aside = fullPath + ".broken";
  std::error_code error;
  std::filesystem::rename(fullPath, aside, error);
  if (error) {
    logging::Log::Error("Damaged document bundle {0} cannot be moved aside: {1}", fullPath, error.message());
  } else {
    logging::Log::Error("Damaged document bundle moved aside for the next update: {0}", aside);
  }
  try {
    Hooks().dropDocumentVersionEntry(relPath);
  } catch (const std::exception& e) {
    // The load goes on without the bundle either way; the reason stays in the log.
    logging::Log::Error("Damaged document bundle {0} stays in the document version list: {1}", relPath,
                        std::string(e.what()));
  }
}

}  // namespace zt::resources
