/*
 * Registers the folder option with CLI11 and later hands that folder to the installer, printing
 * where the resources went. An empty folder means there is nothing to do.
 */
#include "builtin_resources_option.hpp"

#include <iostream>
#include <stdexcept>

#include "platform/ui/builtin_resources.hpp"

namespace zt::bundle_builder {

void AddBuiltinResourcesOption(CLI::App& app, std::filesystem::path& folder) {
  app.add_option(
         "--builtin-resources", folder,
         "Folder of built-in resources copied to the package's Resources folder (package folders only)")
      ->check(CLI::ExistingDirectory);
}

void WriteBuiltinResources(const std::filesystem::path& folder, const std::filesystem::path& out, bool zip) {
  if (folder.empty()) return;
  // An empty folder has already returned above, so a zip build without the option does not throw.
  if (zip) throw std::runtime_error("--builtin-resources needs a package folder, not --zip");
  platform::BuiltinResources::Install(folder, out);
  std::cout << "bundle-builder: built-in resources from " << folder.string() << " -> "
            << (out / platform::BuiltinResources::kFolderName).string() << "\n";
}

}  // namespace zt::bundle_builder
