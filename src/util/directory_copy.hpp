#pragma once
// Recursive folder copy with file-name ignore texts.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zt::util {

// Copies every file of `source` into `dest` (overwriting), then every subfolder the same way.
// A file whose name contains any of `ignores` is skipped (folders are always created and
// entered). Each copy gets the access and modification times 1970-01-01 00:00:00 UTC.
// DirectoryNotFoundError when `source` is not a folder; nothing is created then.
void CopyDirectory(const std::filesystem::path& source, const std::filesystem::path& dest,
                   const std::optional<std::vector<std::string>>& ignores);

}  // namespace zt::util
