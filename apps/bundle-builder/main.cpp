// bundle-builder: packs <project>/Assets/BundleResources with the packing rules into a package,
// named exactly as the runtime names bundles.
//
//   bundle-builder --project DIR --out PATH [--zip] [--platform Android] [--version 1.0.0]
//                  [--stage formal] [--rules FILE] [--lua DIR] [--archive NAME=DIR]...
//                  [--file REL=PATH]... [--list-name version_list] [--builtin-resources DIR]
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "builtin_resources_option.hpp"
#include "resources/package_builder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace zt::resources;

// Binary mode keeps newline translation from altering the bytes. A file that cannot be opened
// throws, which main turns into exit code 1.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits at the first '=', so the path may hold more of them: "a=b=c" gives "a" and "b=c". A
// missing '=', an empty name ("=x") or an empty path ("a=") throws, with the option's name in the
// message.
std::pair<std::string, std::string> SplitPair(const std::string& text, const char* option) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0 || eq + 1 == text.size())
    throw std::runtime_error(std::string(option) + " takes NAME=PATH, not " + text);
  return {text.substr(0, eq), text.substr(eq + 1)};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Packs a source tree into a game package (folder or APK-like zip)"};
  // CLI11 keeps references to these variables and fills them during the parse, so they must
  // outlive it and hold their defaults beforehand.
  fs::path project, out, rulesFile, luaFolder;
  bool zip = false;
  PackageSpec packageSpec;
  std::string stage;
  std::vector<std::string> archives, files;
  app.add_option("--project", project, "Folder holding Assets/BundleResources")->required();
  app.add_option("--out", out, "Package folder, or the zip with --zip")->required();
  app.add_flag("--zip", zip, "Write an APK-like zip with the files under assets/");
  app.add_option("--platform", packageSpec.platformName, "Platform folder name")->capture_default_str();
  app.add_option("--version", packageSpec.version, "Content version (version.txt, manifest name)")
      ->capture_default_str();
  app.add_option("--stage", stage, "Build stage written to \"stage\"");
  app.add_option("--rules", rulesFile, "Packing rules (default: Assets/BundleResources/confs/bundle.txt)");
  app.add_option("--lua", luaFolder, "Folder of Lua scripts for the script bundles");
  app.add_option("--archive", archives, "Script archive Lua/NAME zipped from DIR (NAME=DIR)");
  app.add_option("--file", files, "Extra package file REL copied from PATH (REL=PATH)");
  app.add_option("--list-name", packageSpec.versionListName, "Name of the version list")->capture_default_str();
  fs::path builtinResources;
  zt::bundle_builder::AddBuiltinResourcesOption(app, builtinResources);
  // On a parse error or --help this macro returns from main with CLI11's exit code, so nothing
  // below runs.
  CLI11_PARSE(app, argc, argv);

  try {
    // Without --stage the spec keeps its own initial value instead of receiving an empty text.
    if (!stage.empty()) packageSpec.stage = stage;
    // The default rules file is optional: when it is absent too, packageSpec.rules stays as
    // constructed. A path given with --rules is not tested here, so a missing one fails in
    // ReadFile.
    if (rulesFile.empty()) {
      fs::path fallback = project / "Assets/BundleResources/confs/bundle.txt";
      if (fs::exists(fallback)) rulesFile = fallback;
    }
    if (!rulesFile.empty()) packageSpec.rules = ParseBundleRules(ReadFile(rulesFile));
    packageSpec.assets = ReadSourceTree(project);
    if (!luaFolder.empty()) packageSpec.scripts = ReadScripts(luaFolder);
    for (const auto& a : archives) {
      auto [name, dir] = SplitPair(a, "--archive");
      // Assigning by key means a repeated NAME keeps the last folder; --file below treats a
      // repeated REL the same way.
      packageSpec.archives[name] = ReadFolderFiles(dir);
    }
    for (const auto& f : files) {
      auto [rel, path] = SplitPair(f, "--file");
      packageSpec.files[rel] = ReadFile(path);
    }
    const PackageTree tree = BuildPackage(packageSpec);
    // With zip set and a folder given this call throws, so the clash is reported before a zip is
    // written.
    if (zip && !builtinResources.empty()) zt::bundle_builder::WriteBuiltinResources(builtinResources, out, zip);
    if (zip)
      WritePackageApk(tree, out);
    else
      WritePackageFolder(tree, out);
    // Runs after WritePackageFolder, so the resources go into a package folder that is already
    // written; an empty path does nothing.
    if (!zip) zt::bundle_builder::WriteBuiltinResources(builtinResources, out, zip);
    std::cout << "bundle-builder: " << tree.bundles.size() << " bundles, " << tree.files.size()
              << " files -> " << out.string() << "\n";
    for (const auto& b : tree.bundles)
      std::cout << "  " << b.file << " (offset " << b.offset << ", " << b.assets.size() << " assets)\n";
  } catch (const std::exception& e) {
    std::cerr << "bundle-builder: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
