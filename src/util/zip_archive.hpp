#pragma once
// Writing folder trees into zip archives (deflated entries, CRC-32), through libzip.
#include <filesystem>
#include <string>

namespace zt::util {

// Every file below `folder` (at any depth) goes in under its path relative to `folder`;
// files whose full path contains "release.zip" or "develop.zip" are left out, and folders
// get no entries of their own. `zipFile` is replaced.
void ZipFolderTree(const std::string& folder, const std::string& zipFile);

// The ignore rule of PackFolder: a path that starts with ".", contains ".idea", ".meta",
// ".vscode", ".rb" or ".iml", or names a hidden file (one whose name starts with ".").
bool IsIgnoredForPacking(const std::string& path);

// Every file below `source` that the ignore rule lets through, under the name that is its
// full path without the first (length of `source` + 1) characters. An existing `target` is
// deleted first.
void PackFolder(const std::string& source, const std::string& target);

}  // namespace zt::util
