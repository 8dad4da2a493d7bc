#pragma once
// The engine's built-in resources: files in the "Resources" folder of the application's data
// (the package folder headless). They ship inside the application and are never hot-updated, so no
// document copy can override them. A resource is named by its "/"-separated path without the
// file extension, as the engine names it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

class BuiltinResources {
 public:
  static constexpr std::string_view kFolderName = "Resources";
  // Extensions tried after the bare name, in this order: the first file found is the resource.
  static constexpr std::string_view kExtensions[] = {".txt", ".json", ".xml", ".bytes"};

  // <data path>/Resources of the current engine.
  static std::filesystem::path Folder();

  // The file of the resource, or nullopt when there is none. std::invalid_argument for an empty
  // or absolute path or one with "." or ".." parts.
  static std::optional<std::filesystem::path> Find(std::string_view path);
  // The resource's bytes as text, or nullopt when there is none (recorded in the trace as
  // "Resources.Load"). A file that cannot be read raises std::runtime_error naming it.
  static std::optional<std::string> LoadText(std::string_view path);

  // Copies every file below `sourceFolder` into `<packageFolder>/Resources`, keeping relative
  // paths; each file is written under a temporary name and then renamed. Used by the package
  // builder and by tests that make packages. std::runtime_error naming the file on failure.
  static void Install(const std::filesystem::path& sourceFolder, const std::filesystem::path& packageFolder);
};

}  // namespace zt::platform
