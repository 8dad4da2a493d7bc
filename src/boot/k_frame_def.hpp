/*
 * Compile-time folder names, kept as string views over literals: they need no instance, live for
 * the whole program and carry no trailing slash, so callers add separators when joining paths.
 */
#pragma once
// The names of the build-time folders.
#include <string_view>

namespace zt::boot {

struct KFrameDef {
  static constexpr std::string_view ResourcesBuildDir = "BundleResources";
  static constexpr std::string_view ResourcesEditDir = "BundleEditing";
  static constexpr std::string_view ResourcesBuildCacheDir = "_ResourcesCache_";
  static constexpr std::string_view ResourcesBuildInfosDir = "ResourcesBuildInfos";
  static constexpr std::string_view RedundaciesDir = "_Redundancies_";
  static constexpr std::string_view LuaSourceDir = "Product/Lua";
};

}  // namespace zt::boot
