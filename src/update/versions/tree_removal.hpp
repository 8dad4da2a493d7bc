#pragma once
// Removing downloaded content from the document folder so that a failure names the very entry
// that could not go: depth first, one entry at a time. A link is removed itself, never what it
// points at. Errors are util::FileSystemError texts starting with `operation`.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace zt::update {

[[noreturn]] void RaiseRemovalError(std::string_view operation, const std::filesystem::path& path,
                                    const char* action, const std::error_code& ec);

// `path` and, for a folder, everything below it.
void RemoveTree(const std::filesystem::path& path, std::string_view operation);
// RemoveTree when something is at `path`; nothing otherwise.
void RemoveTreeIfPresent(const std::filesystem::path& path, std::string_view operation);

}  // namespace zt::update
