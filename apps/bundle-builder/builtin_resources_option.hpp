#pragma once
// The builder's option for the application's built-in resources (the UI package "HotUpdate", the
// tips "configI18nLoadingtips", ...): the files of a folder copied into the package's
// "Resources" folder, which document copies never override.
#include <CLI/CLI.hpp>

#include <filesystem>

namespace zt::bundle_builder {

// --builtin-resources DIR
void AddBuiltinResourcesOption(CLI::App& app, std::filesystem::path& folder);
// Copies `folder` (when set) into `<out>/Resources`. Built-in resources ship beside a package
// folder only: with `zip` a std::runtime_error says so.
void WriteBuiltinResources(const std::filesystem::path& folder, const std::filesystem::path& out, bool zip);

}  // namespace zt::bundle_builder
